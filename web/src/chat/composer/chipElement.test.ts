// @vitest-environment happy-dom
import { createElement, FileText, Presentation, Wrench, type IconNode } from "lucide";
import { describe, expect, it } from "vitest";
import { contextChip, fileChip } from "./chipElement";

const drawing = (node: IconNode) => createElement(node).innerHTML;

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

  it.each([
    ["a built-in skill", () => contextChip("skill", "演示文稿", "pptx"), Presentation, "PPT"],
    ["any other skill", () => contextChip("skill", "写作", "writer"), Wrench, "writer"],
    ["an SOP", () => contextChip("sop", "发布流程", "release"), FileText, null],
    ["a file", () => fileChip("a.ts", "/w/a.ts", "a.ts"), FileText, null],
  ])("%s chip draws its own icon", (_, make, node, skillLabel) => {
    const icon = make().firstElementChild;
    expect(icon?.innerHTML).toBe(drawing(node));
    expect(icon?.getAttribute("data-skill-icon")).toBe(skillLabel);
  });
});
