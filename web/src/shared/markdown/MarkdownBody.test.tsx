// @vitest-environment happy-dom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { GROUP_BLOCKS } from "./answerGroups";
import MarkdownBody, { UNSPLIT_SOURCE_CHARS } from "./MarkdownBody";
import { RenderWhole } from "./renderWhole";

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

/** The Markdown source of every parse of the answer's text, one entry per parse. */
const parses = vi.hoisted(() => [] as string[]);
vi.mock("./markdownPlugins", async (original) => {
  const module = await original<typeof import("./markdownPlugins")>();
  const recordParse = () => (_tree: unknown, file: { value: unknown }) => void parses.push(String(file.value));
  return { ...module, REMARK_PLUGINS: [...module.REMARK_PLUGINS, recordParse] };
});

/** The one observer of elements near the view, reporting what a test tells it. */
const nearness = vi.hoisted(() => ({ report: (_element: Element, _near: boolean) => undefined as void }));
vi.stubGlobal(
  "IntersectionObserver",
  class {
    constructor(callback: (entries: Array<{ target: Element; isIntersecting: boolean }>) => void) {
      nearness.report = (target, isIntersecting) => callback([{ target, isIntersecting }]);
    }
    observe() {}
    unobserve() {}
    disconnect() {}
  },
);

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
let host: HTMLElement;
const resolveUrl = (src: string) => src;
const show = (text: string, streaming: boolean) => act(() => root.render(<MarkdownBody text={text} streaming={streaming} resolveUrl={resolveUrl} />));

/** Per paragraph: its text, and whether its characters are revealed one by one. */
const paragraphs = () =>
  [...host.querySelectorAll("p")].map((paragraph) => [paragraph.textContent, paragraph.querySelector("[data-sd-animate]") !== null]);

/** Tells every group of the answer that it is in view: a finished group far from the view stands as its source. */
const inView = () => act(() => host.querySelectorAll("[data-answer-group]").forEach((group) => nearness.report(group, true)));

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
    await inView();
    await show("甲乙\n\n丙丁\n\n戊己", false);
    expect(paragraphs()).toEqual([
      ["甲乙", false],
      ["丙丁", false],
      ["戊己", false],
    ]);
  });

  it("keeps the elements of a streamed answer once it is finished", async () => {
    await show("甲乙\n\n丙丁", true);
    const first = host.querySelector("p");
    await inView();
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

describe("MarkdownBody groups of a streamed answer", () => {
  const paragraph = (index: number) => `第 ${index} 段，**加粗**`;
  const answer = (count: number) => Array.from({ length: count }, (_, index) => paragraph(index)).join("\n\n");
  const groups = () => [...host.querySelectorAll<HTMLElement>("[data-answer-group]")];

  it("shows a finished group away from the view as its source, the group being written formatted, and parses only the block being written again", async () => {
    await show(answer(GROUP_BLOCKS + 2), true);
    const [first, last] = groups();
    expect(groups()).toHaveLength(2);
    expect(first?.dataset.answerGroup).toBe("source");
    expect(first?.children).toHaveLength(0);
    expect(first?.textContent).toBe(`${answer(GROUP_BLOCKS)}\n\n`);
    expect(last?.dataset.answerGroup).toBe("formatted");
    expect([...last!.querySelectorAll("[data-streamdown=strong]")].map((strong) => strong.textContent)).toEqual(["加粗", "加粗"]);

    parses.length = 0;
    await show(`${answer(GROUP_BLOCKS + 2)}，接着写`, true);
    expect(parses).toEqual([`${paragraph(GROUP_BLOCKS + 1)}，接着写`]);
  });

  it("formats a group near the view, and gives it back its source once the view leaves it unless the selection reaches into it", async () => {
    await show(answer(GROUP_BLOCKS + 2), true);
    const first = groups()[0]!;
    expect(first.dataset.answerGroup).toBe("source");
    await act(() => nearness.report(first, true));
    expect(first.dataset.answerGroup).toBe("formatted");
    expect(first.querySelectorAll("p")).toHaveLength(GROUP_BLOCKS);
    await act(() => nearness.report(first, false));
    expect(first.dataset.answerGroup).toBe("source");
    expect(first.children).toHaveLength(0);

    await act(() => nearness.report(first, true));
    const selection = document.getSelection()!;
    selection.selectAllChildren(first.querySelector("p")!);
    try {
      await act(() => nearness.report(first, false));
      expect(first.dataset.answerGroup).toBe("formatted");
      expect(selection.toString()).toContain("加粗");
    } finally {
      selection.removeAllRanges();
    }
  });

  it("an answer too long to split in one slice stands as the beginning of its source meanwhile, then shows every group", async () => {
    const long = answer(20_000);
    await show(long, false);
    const unsplit = () => host.querySelector("[data-answer-group=unsplit]");
    expect(unsplit()?.textContent).not.toBe("");
    expect(long.length).toBeGreaterThan(2 * UNSPLIT_SOURCE_CHARS);
    expect(unsplit()?.textContent?.length).toBeLessThanOrEqual(UNSPLIT_SOURCE_CHARS);
    for (let wait = 0; wait < 1_000 && unsplit(); wait++) await act(() => new Promise((resume) => setTimeout(resume, 20)));
    expect(unsplit()).toBeNull();
    expect(groups()).toHaveLength(Math.ceil(20_000 / GROUP_BLOCKS));
    expect(groups().map((group) => group.textContent).join("")).toBe(long);
  });

  it("a group written away from the view stands as its source once it is finished", async () => {
    await show(answer(GROUP_BLOCKS), true);
    expect(groups()[0]?.dataset.answerGroup).toBe("formatted");
    await show(answer(GROUP_BLOCKS + 1), true);
    expect(groups().map((group) => group.dataset.answerGroup)).toEqual(["source", "formatted"]);
  });

  it("formats every group where the answer must be whole", async () => {
    await act(() =>
      root.render(
        <RenderWhole.Provider value>
          <MarkdownBody text={answer(3 * GROUP_BLOCKS)} streaming resolveUrl={resolveUrl} />
        </RenderWhole.Provider>,
      ),
    );
    expect(groups().map((group) => group.dataset.answerGroup)).toEqual(["formatted", "formatted", "formatted"]);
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
    await inView();
    const [longBlock, shortBlock] = [...host.querySelectorAll("pre code")];
    const chunks = [...longBlock!.querySelectorAll("[data-code-chunk]")].map((chunk) => chunk.textContent!);
    expect(chunks.map((chunk) => chunk.split("\n").length)).toEqual([100, 100, 100, 100, 50]);
    expect(chunks.join("\n")).toBe(long);
    expect(shortBlock?.querySelector("[data-code-chunk]")).toBeNull();
    expect(shortBlock?.querySelector(".hljs-keyword")?.textContent).toBe("const");
  });

  it.each([
    ["read from its lines", "```js\n", "\n```", false],
    ["left to the parser where its fence is indented", "  ```js\n", "\n  ```", true],
    ["left to the parser where a footnote ties the answer together", "```js\n", "\n```\n\n见[^1]。\n\n[^1]: 说明", true],
  ])("shows a long block of an answer in one piece %s, with every line", async (_, opening, closing, parsed) => {
    const long = Array.from({ length: 450 }, (_, index) => `let v${index} = ${index};`).join("\n");
    parses.length = 0;
    await show(`前言\n\n${opening}${long}${closing}\n`, false);
    await inView();
    expect(parses.some((source) => source.includes("let v0 ="))).toBe(parsed);
    const block = host.querySelector("pre code");
    expect([...block!.querySelectorAll("[data-code-chunk]")].map((chunk) => chunk.textContent).join("\n")).toBe(long);
    expect(host.querySelector("p")?.textContent).toBe("前言");
  });
});

describe("MarkdownBody long tables of an answer read whole", () => {
  const rows = Array.from({ length: 260 }, (_, index) => `| ${index} | **项目 ${index}** |`);
  const answer = `表格如下：\n\n| 序号 | 名称 |\n| --- | --- |\n${rows.join("\n")}\n\n表格之后。`;
  const chunks = () => [...host.querySelectorAll<HTMLElement>("[data-table-chunk]")];
  const cells = (chunk: Element | undefined) => [...(chunk?.querySelectorAll("td") ?? [])].map((cell) => cell.textContent);

  it("parses the table's head at once and a chunk of its rows once it comes near the view", async () => {
    parses.length = 0;
    await show(answer, false);
    await inView();
    expect(parses.some((source) => source.includes("项目"))).toBe(false);
    expect([...host.querySelectorAll("th")].map((cell) => cell.textContent)).toEqual(["序号", "名称"]);
    expect(chunks().map((chunk) => chunk.dataset.tableChunk)).toEqual(Array(6).fill("blank"));
    expect(host.querySelectorAll("p")[1]?.textContent).toBe("表格之后。");

    await act(() => nearness.report(chunks()[5]!, true));
    expect(parses.filter((source) => source.includes("项目"))).toHaveLength(1);
    expect(cells(chunks()[5])).toEqual(Array.from({ length: 10 }, (_, index) => [`${250 + index}`, `项目 ${250 + index}`]).flat());
    expect(chunks()[5]?.querySelector("[data-streamdown=strong]")).not.toBeNull();
  });

  it("shows every line of a long block that looks like a table but whose delimiter row does not match its head", async () => {
    const notTable = `| 甲 | 乙 | 丙 |\n|---|---|\n${rows.join("\n")}`;
    await show(notTable, false);
    expect(host.querySelector("table")).toBeNull();
    expect(host.textContent).toContain("项目 0");
    expect(host.textContent).toContain("项目 259");
  });

  it("draws every row where the answer must be whole", async () => {
    await act(() =>
      root.render(
        <RenderWhole.Provider value>
          <MarkdownBody text={answer} streaming={false} resolveUrl={resolveUrl} />
        </RenderWhole.Provider>,
      ),
    );
    expect(host.querySelectorAll("td")).toHaveLength(2 * rows.length);
  });
});
