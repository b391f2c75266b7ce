// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { contextChip, fileChip } from "./chipElement";

describe("chip elements", () => {
  it.each([
    ["file", () => fileChip("src/a b.ts", "/w/src/a b.ts", "a b.ts"), "a b.ts"],
    ["skill", () => contextChip("skill", "写作 <助手>", "writer"), "写作 <助手>"],
    ["sop", () => contextChip("sop", "发布流程", "release"), "发布流程"],
  ])("a %s chip shows a small hidden icon and its label as text", (type, make, label) => {
    const chip = make();
    expect(chip.dataset.chipType).toBe(type);
    expect(chip.contentEditable).toBe("false");
    const icon = chip.firstElementChild;
    expect(icon?.tagName.toLowerCase()).toBe("svg");
    expect(icon?.getAttribute("width")).toBe("12");
    expect(icon?.getAttribute("aria-hidden")).toBe("true");
    expect(icon?.querySelector("path")).not.toBeNull();
    expect(chip.lastElementChild?.textContent).toBe(label);
    expect(chip.querySelectorAll("span")).toHaveLength(1);
  });
});
