import remend from "remend";
import { parseMarkdownIntoBlocks } from "streamdown";
import { describe, expect, it, vi } from "vitest";
import { closeLastBlock, createBlockSplitter } from "./answerBlocks";

const splitCalls = vi.hoisted(() => [] as string[]);
vi.mock("streamdown", async (original) => {
  const module = await original<typeof import("streamdown")>();
  return {
    ...module,
    parseMarkdownIntoBlocks: (text: string) => {
      splitCalls.push(text);
      return module.parseMarkdownIntoBlocks(text);
    },
  };
});

const ANSWERS: Record<string, string> = {
  paragraphs: "第一段，**加粗**。\n\n第二段\n继续\n\n第三段",
  "setext heading": "标题\n===\n\n正文\n---\n\n尾",
  lists: "- 一\n- 二\n\n  接着二\n\n1. 甲\n2. 乙\n\n后文",
  fences: "前言\n\n```ts\nconst a = 1;\n\nconst b = 2;\n```\n\n后记",
  "unclosed fence": "看代码：\n\n```py\nprint(1)\n\n\nprint(2)",
  tables: "| a | b |\n|---|---|\n| 1 | 2 |\n\n表后",
  "html and math": "<div>\n\n块内\n\n</div>\n\n$$\nx^2\n\ny\n$$\n\n完",
  "link definitions": "见 [文档][d]。\n\n再见。\n\n[d]: https://example.com",
  footnotes: "正文[^1]。\n\n另起一段。\n\n[^1]: 注释",
  quotes: "> 引用\n> 继续\n\n> 另一段\n\n结束",
};

/** Feeds the answer in pieces of `step` characters, as a stream would. */
function streamed(text: string, step: number): Array<[string, string[]]> {
  const split = createBlockSplitter();
  const seen: Array<[string, string[]]> = [];
  for (let end = step; end < text.length + step; end += step) {
    const prefix = text.slice(0, end);
    seen.push([prefix, split(prefix).blocks]);
  }
  return seen;
}

describe("answer blocks", () => {
  it.each(Object.entries(ANSWERS))("%s: every stage of the stream splits as the whole text does", (_, text) => {
    for (const step of [1, 3, 7]) {
      for (const [prefix, blocks] of streamed(text, step)) expect(blocks).toEqual(parseMarkdownIntoBlocks(prefix));
    }
  });

  it.each([
    ["a shorter fence inside", "前\n\n````\n```\n里面\n```\n````\n\n后\n\n尾"],
    ["a closing line with blanks and a tab after it", "前\n\n```\n码\n\n```\t\n后\n\n尾"],
    ["a closing line longer than the opening one", "前\n\n~~~\n~~~~ x\n~~~~~\n\n后\n\n尾"],
    ["a closing line of the other mark", "前\n\n```\n~~~\n```\n\n后\n\n尾"],
    ["a fence never closed", "前\n\n```\n码\n\n后\n\n尾"],
  ])("a code block read without its lines ends where the whole parse ends it: %s", (_, text) => {
    for (const piece of [1, 5, 20]) expect(createBlockSplitter(piece, 0)(text).blocks).toEqual(parseMarkdownIntoBlocks(text));
  });

  it("an extended answer is split again from its tail only", () => {
    const text = "甲段落。\n\n乙段落。\n\n丙段落。\n\n丁段落";
    const split = createBlockSplitter();
    split(text);
    splitCalls.length = 0;
    split(`${text}，继续`);
    expect(splitCalls).toEqual(["丙段落。\n\n丁段落，继续"]);
  });

  it("an answer that changes other than at its end is split whole", () => {
    const split = createBlockSplitter();
    split("一。\n\n二。\n\n三。\n\n四");
    splitCalls.length = 0;
    expect(split("改。\n\n二。\n\n三。\n\n四").blocks).toEqual(parseMarkdownIntoBlocks("改。\n\n二。\n\n三。\n\n四"));
    expect(splitCalls[0]).toBe("改。\n\n二。\n\n三。\n\n四");
  });

  it("closes the unfinished Markdown of the last block only", () => {
    const split = createBlockSplitter();
    const blocks = closeLastBlock(split("a * b\n\n正在**加粗").blocks);
    expect(blocks).toEqual(["a * b\n\n", remend("正在**加粗")]);
    expect(blocks[1]).toBe("正在**加粗**");
  });

  it("the same text gives the same blocks", () => {
    const split = createBlockSplitter();
    expect(split("x\n\ny")).toBe(split("x\n\ny"));
  });
});

describe("a long code block after other blocks", () => {
  it("reaches the lexer without its lines, and splits as the whole text does", () => {
    const code = Array.from({ length: 3_000 }, (_, index) => `const value${index} = ${index};`).join("\n");
    const text = `代码如下：\n\n\`\`\`ts\n${code}\n\`\`\`\n\n后记。\n\n完。`;
    splitCalls.length = 0;
    const blocks = createBlockSplitter()(text).blocks;
    expect(Math.max(...splitCalls.map((call) => call.length))).toBeLessThan(10_000);
    splitCalls.length = 0;
    expect(blocks).toEqual(parseMarkdownIntoBlocks(text));
  });
});
