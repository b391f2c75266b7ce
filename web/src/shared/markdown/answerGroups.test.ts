import { describe, expect, it } from "vitest";
import { createBlockGrouper } from "./answerGroups";

const blocksOf = (count: number, from = 0) => Array.from({ length: count }, (_, index) => `第 ${from + index} 段\n\n`);

describe("answer groups", () => {
  it.each([
    ["none", 0, []],
    ["fewer than a group", 3, [3]],
    ["exactly two groups", 8, [4, 4]],
    ["a partial last group", 10, [4, 4, 2]],
  ])("%s: groups of the fixed size, the last one partial", (_, count, sizes) => {
    const groups = createBlockGrouper(4)(blocksOf(count));
    expect(groups.map((group) => group.blocks.length)).toEqual(sizes);
    expect(groups.map((group) => group.text).join("")).toBe(blocksOf(count).join(""));
  });

  it("keeps the groups a growing answer leaves as they were, and makes new ones for the rest", () => {
    const group = createBlockGrouper(4);
    const before = group(blocksOf(6));
    const after = group([...blocksOf(5), "第 5 段，接着写\n\n", ...blocksOf(4, 6)]);
    expect(after[0]).toBe(before[0]);
    expect(after[1]).not.toBe(before[1]);
    expect(after[1]?.blocks).toEqual(["第 4 段\n\n", "第 5 段，接着写\n\n", "第 6 段\n\n", "第 7 段\n\n"]);
    expect(after).toHaveLength(3);
  });
});
