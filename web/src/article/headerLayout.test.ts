import { describe, expect, it } from "vitest";
import { headerLayout, usableHeaderWidth } from "./headerLayout";

describe("headerLayout", () => {
  it.each([
    [449, { showTitle: false, showLabels: false }],
    [450, { showTitle: false, showLabels: true }],
    [509, { showTitle: false, showLabels: true }],
    [510, { showTitle: true, showLabels: true }],
  ])("usable width %i", (width, layout) => {
    expect(headerLayout(width)).toEqual(layout);
  });

  it("keeps the padding, and in the Windows layout the window buttons, out of the usable width", () => {
    expect(usableHeaderWidth(556, false)).toBe(524);
    expect(usableHeaderWidth(556, true)).toBe(428);
  });
});
