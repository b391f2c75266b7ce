import { describe, expect, it } from "vitest";
import { sharedHighlight } from "./sharedHighlight";

interface El {
  type: string;
  tagName?: string;
  value?: string;
  properties?: Record<string, unknown>;
  children?: El[];
}

const block = (text: string): El => ({
  type: "element",
  tagName: "pre",
  properties: {},
  children: [{ type: "element", tagName: "code", properties: { className: ["language-js"] }, children: [{ type: "text", value: text }] }],
});

/** Runs the plugin over a tree of the blocks and answers, per block, whether its code was split into highlighted spans. */
function highlighted(plugin: ReturnType<typeof sharedHighlight>, texts: string[]): boolean[] {
  const tree = { type: "root", children: texts.map(block) };
  (plugin() as unknown as (tree: unknown, file: unknown) => void)(tree, { message: () => undefined });
  return tree.children.map((pre) => pre.children![0]!.children!.some((child) => child.type === "element"));
}

describe("sharedHighlight", () => {
  const threeLines = "let a = 1;\nlet b = 2;\nlet c = 3;\n";
  it("leaves blocks of more lines than the bound plain, with their text as it was", () => {
    expect(highlighted(sharedHighlight({ plainAboveLines: 2 }), [threeLines, "let a = 1;\nlet b = 2;\n"])).toEqual([false, true]);
  });
  it("highlights every block without a bound", () => {
    expect(highlighted(sharedHighlight(), [threeLines])).toEqual([true]);
  });
});
