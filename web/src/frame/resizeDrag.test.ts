import { describe, expect, it } from "vitest";
import { dragResult, type DragStart } from "./resizeDrag";

const sidebar: DragStart = { side: "left", startX: 240, startWidth: 240, min: 200, max: 420, collapsible: true };
const panel: DragStart = { side: "right", startX: 800, startWidth: 480, min: 320, max: 900, collapsible: false };

describe("dragResult", () => {
  it.each<[string, DragStart, number, ReturnType<typeof dragResult>]>([
    ["widen the sidebar", sidebar, 300, { kind: "width", width: 300 }],
    ["beyond the maximum", sidebar, 600, { kind: "width", width: 420 }],
    ["to 150 px keeps the minimum", sidebar, 150, { kind: "width", width: 200 }],
    ["to 140 px is still no collapse", sidebar, 140, { kind: "width", width: 200 }],
    ["to 130 px collapses", sidebar, 130, { kind: "collapse" }],
    ["a right resizer grows leftwards", panel, 700, { kind: "width", width: 580 }],
    ["a right resizer without collapse clamps", panel, 1200, { kind: "width", width: 320 }],
  ])("%s", (_name, start, x, expected) => {
    expect(dragResult(start, x)).toEqual(expected);
  });
});
