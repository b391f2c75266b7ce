// @vitest-environment happy-dom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import MarkdownBody, { NEW_BLOCKS_PER_FRAME } from "./MarkdownBody";

/** The code each code block was drawn with, one entry per draw. */
const codeDraws = vi.hoisted(() => [] as string[]);
vi.mock("./CodeBlock", async (original) => {
  const module = await original<typeof import("./CodeBlock")>();
  const { createElement } = await import("react");
  return {
    ...module,
    CodeBlock: (props: Parameters<typeof module.CodeBlock>[0]) => {
      codeDraws.push(props.code);
      return createElement(module.CodeBlock, props);
    },
  };
});

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
let host: HTMLElement;
const resolveUrl = (src: string) => src;
const show = (text: string, streaming: boolean) => act(() => root.render(<MarkdownBody text={text} streaming={streaming} resolveUrl={resolveUrl} />));

/** Per paragraph: its text, and whether its characters are revealed one by one. */
const paragraphs = () =>
  [...host.querySelectorAll("p")].map((paragraph) => [paragraph.textContent, paragraph.querySelector("[data-sd-animate]") !== null]);

beforeEach(() => {
  host = document.createElement("div");
  root = createRoot(host);
});
afterEach(() => act(() => root.unmount()));

describe("MarkdownBody", () => {
  it("reveals the characters of the paragraph being written only, and of none once the answer is finished", async () => {
    await show("甲乙\n\n丙丁", true);
    expect(paragraphs()).toEqual([
      ["甲乙", false],
      ["丙丁", true],
    ]);
    await show("甲乙\n\n丙丁\n\n戊", true);
    expect(paragraphs()).toEqual([
      ["甲乙", false],
      ["丙丁", false],
      ["戊", true],
    ]);
    await show("甲乙\n\n丙丁\n\n戊己", false);
    expect(paragraphs()).toEqual([
      ["甲乙", false],
      ["丙丁", false],
      ["戊己", false],
    ]);
  });

  it("adds a few blocks per frame when more text comes at once than a frame formats, then the rest", async () => {
    const many = Array.from({ length: 3 * NEW_BLOCKS_PER_FRAME + 2 }, (_, index) => `第 ${index} 段`);
    await show(many.slice(0, 2).join("\n\n"), true);
    // Read before any frame has passed.
    void show(many.join("\n\n"), true);
    expect(paragraphs().length).toBe(2 + NEW_BLOCKS_PER_FRAME);
    for (let frame = 0; frame < 10 && paragraphs().length < many.length; frame++) await act(() => new Promise((done) => requestAnimationFrame(() => done(undefined))));
    expect(paragraphs().map(([text]) => text)).toEqual(many);
  });

  it.each([
    ["cheap", 0, 48],
    ["dear", 100, 2 + 2 * NEW_BLOCKS_PER_FRAME],
  ])("after a full step of %s blocks, adds as many as fit in a frame's budget", async (_, msPerReading, shownAfterOneFrame) => {
    // Each reading of the clock moves it on by `msPerReading`: the first step seems to cost that much or more.
    let now = 0;
    vi.spyOn(performance, "now").mockImplementation(() => (now += msPerReading));
    const frames: FrameRequestCallback[] = [];
    vi.stubGlobal("requestAnimationFrame", (callback: FrameRequestCallback) => frames.push(callback));
    vi.stubGlobal("cancelAnimationFrame", () => undefined);
    try {
      const many = Array.from({ length: 48 }, (_, index) => `第 ${index} 段`);
      await show(many.slice(0, 2).join("\n\n"), true);
      await show(many.join("\n\n"), true);
      expect(paragraphs().length).toBe(2 + NEW_BLOCKS_PER_FRAME);
      await act(() => frames.splice(0).forEach((frame) => frame(0)));
      expect(paragraphs().length).toBe(shownAfterOneFrame);
    } finally {
      vi.unstubAllGlobals();
      vi.restoreAllMocks();
    }
  });

  it("keeps the elements of a streamed answer once it is finished", async () => {
    await show("甲乙\n\n丙丁", true);
    const first = host.querySelector("p");
    await show("甲乙\n\n丙丁", false);
    expect(host.querySelector("p")).toBe(first);
  });

  it("reads a finished answer with footnotes whole, so that they resolve", async () => {
    await show("正文[^1]。\n\n另起一段。\n\n[^1]: 注释", true);
    await show("正文[^1]。\n\n另起一段。\n\n[^1]: 注释", false);
    expect(host.querySelector("[data-footnotes]")?.textContent).toContain("注释");
    expect(host.textContent).not.toContain("[^1]");
  });
});

describe("MarkdownBody code blocks", () => {
  it("leaves a finished code block of a streamed answer as it is while the blocks after it are written", async () => {
    let text = "```js\nconst a = 1;\n```\n\n前言";
    await show(text, true);
    codeDraws.length = 0;
    for (let index = 0; index < 5; index++) {
      text += `\n\n第 ${index} 段`;
      await show(text, true);
    }
    expect(codeDraws).toEqual([]);
    expect(host.querySelectorAll("p")).toHaveLength(6);
  });

  it("shows a long block's every line in chunks of lines, and a short block highlighted whole", async () => {
    const long = Array.from({ length: 450 }, (_, index) => `let v${index} = ${index};`).join("\n");
    await show(`\`\`\`js\n${long}\n\`\`\`\n\n\`\`\`js\nconst a = 1;\n\`\`\``, false);
    const [longBlock, shortBlock] = [...host.querySelectorAll("pre code")];
    const chunks = [...longBlock!.querySelectorAll("[data-code-chunk]")].map((chunk) => chunk.textContent!);
    expect(chunks.map((chunk) => chunk.split("\n").length)).toEqual([100, 100, 100, 100, 50]);
    expect(chunks.join("\n")).toBe(long);
    expect(shortBlock?.querySelector("[data-code-chunk]")).toBeNull();
    expect(shortBlock?.querySelector(".hljs-keyword")?.textContent).toBe("const");
  });
});
