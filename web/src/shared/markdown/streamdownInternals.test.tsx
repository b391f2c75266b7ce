// @vitest-environment happy-dom
// What the answer's groups and long tables take from the Markdown renderer beyond its documented
// use: its table parts and their marks, how it hands blocks to a block component, and how its
// block parser cuts a text. An upgrade that changes any of them fails here first.

import type { ComponentProps, ComponentType, ReactNode } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { Block, defaultComponents, parseMarkdownIntoBlocks, Streamdown, type BlockProps, type Components } from "streamdown";
import { describe, expect, it } from "vitest";

type Part = ComponentType<ComponentProps<"table"> & { children?: ReactNode }>;
const part = (name: keyof typeof defaultComponents) => defaultComponents[name] as unknown as Part;

describe("the renderer's parts a long table is built of", () => {
  it.each([
    ["table", "table", 'data-streamdown="table"'],
    ["tbody", "tbody", 'data-streamdown="table-body"'],
    ["tr", "tr", 'data-streamdown="table-row"'],
    ["td", "td", 'data-streamdown="table-cell"'],
  ] as const)("%s draws a %s marked %s", (name, tag, mark) => {
    const Part = part(name);
    const html = renderToStaticMarkup(<Part>x</Part>);
    expect(html).toContain(`<${tag}`);
    expect(html).toContain(mark);
  });

  it("the body of a table is styled as the chunks of a long table's rows are", () => {
    // LongTable's row chunks stand in for this body: the same class and mark.
    const Body = part("tbody");
    expect(renderToStaticMarkup(<Body />)).toContain('<tbody class="divide-y divide-border" data-streamdown="table-body"');
  });
});

describe("the renderer's blocks", () => {
  it("hands each block of the given split to the block component, with its index and the components given", () => {
    const seen: Array<[string, number, unknown]> = [];
    const Recording = (props: BlockProps) => {
      seen.push([props.content, props.index, props.components?.table]);
      return <Block {...props} />;
    };
    const table = part("table");
    const html = renderToStaticMarkup(
      <Streamdown mode="streaming" parseMarkdownIntoBlocksFn={() => ["甲\n\n", "**乙**"]} BlockComponent={Recording} parseIncompleteMarkdown={false} components={{ table } as Components} controls={false}>
        {"甲\n\n**乙**"}
      </Streamdown>,
    );
    expect(seen).toEqual([
      ["甲\n\n", 0, table],
      ["**乙**", 1, table],
    ]);
    expect(html).toContain('data-streamdown="strong"');
  });

  it("reveals a block's characters one by one only while it has a reveal", () => {
    const reveal = { sep: "char", animation: "fadeIn" } as const;
    const shown = (animated: boolean) =>
      renderToStaticMarkup(
        <Streamdown mode="streaming" isAnimating={animated} animated={animated ? reveal : false} parseIncompleteMarkdown={false} controls={false}>
          {"写作中"}
        </Streamdown>,
      );
    expect(shown(true)).toContain("data-sd-animate");
    expect(shown(false)).not.toContain("data-sd-animate");
  });
});

describe("the renderer's block parser", () => {
  it.each([
    ["blank lines go with the block before them", "甲\n\n\n乙\n", ["甲\n\n\n", "乙\n"]],
    ["a list with blank lines between its items is one block", "- 一\n\n- 二\n\n后文", ["- 一\n\n- 二\n\n", "后文"]],
    ["a fence keeps its blank lines", "```\na\n\nb\n```\n\n后", ["```\na\n\nb\n```\n\n", "后"]],
    ["an HTML block is one block up to its closing tag", "<div>\n\n内\n\n</div>\n\n后", ["<div>\n\n内\n\n</div>\n\n", "后"]],
    ["a formula with a blank line is one block", "$$\nx\n\ny\n$$\n\n后", ["$$\nx\n\ny\n$$\n\n", "后"]],
    ["a text with a link definition is one block", "见 [a][d]。\n\n[d]: https://a.cn\n\n后", ["见 [a][d]。\n\n[d]: https://a.cn\n\n后"]],
    ["a text with a footnote is one block", "注[^1]\n\n[^1]: 说明", ["注[^1]\n\n[^1]: 说明"]],
    ["carriage returns are read as line feeds", "甲\r\n\r\n乙", ["甲\n\n", "乙"]],
  ])("%s", (_, text, blocks) => {
    // Never its reuse of the text it read last.
    parseMarkdownIntoBlocks("");
    expect(parseMarkdownIntoBlocks(text)).toEqual(blocks);
  });
});
