import { toHtml } from "hast-util-to-html";
import rehypeKatex from "rehype-katex";
import remarkParse from "remark-parse";
import remarkRehype from "remark-rehype";
import { defaultRehypePlugins } from "streamdown";
import { unified, type PluggableList } from "unified";
import { describe, expect, it } from "vitest";
import { LONG_CODE_LINES } from "./codeChunks";
import { REHYPE_PLUGINS, REMARK_PLUGINS } from "./markdownPlugins";
import { sharedHighlight } from "./sharedHighlight";

function html(markdown: string, rehype: PluggableList): string {
  const processor = unified().use(remarkParse).use(REMARK_PLUGINS as PluggableList).use(remarkRehype, { allowDangerousHtml: true }).use(rehype);
  return toHtml(processor.runSync(processor.parse(markdown)) as never);
}

/** Every pass over every tree. */
const EVERY_PASS = [
  defaultRehypePlugins.raw,
  defaultRehypePlugins.sanitize,
  rehypeKatex,
  sharedHighlight({ detect: false, plainAboveLines: LONG_CODE_LINES }),
] as PluggableList;

describe("the passes for HTML, formulas and code, skipped on a tree without them", () => {
  it.each([
    ["none of them", "# 标题\n\n| a | b |\n| - | - |\n| 1 | **2** |\n\n- 甲\n- [乙](https://example.com)", "<table>"],
    ["HTML", "前 <b>粗</b> 后\n\n<div>\n\n块内\n\n</div>\n\n<script>alert(1)</script><img src=x onerror=alert(1)>", "<b>粗</b>"],
    ["formulas", "行内 $x^2$ 与\n\n$$\n\\frac{a}{b}\n$$\n\n```math\ny\n```", 'class="katex"'],
    ["code", "```js\nconst a = 1;\n```", "hljs-keyword"],
  ])("%s: the same markup as every pass gives", (_, markdown, mark) => {
    const shown = html(markdown, REHYPE_PLUGINS as PluggableList);
    expect(shown).toBe(html(markdown, EVERY_PASS));
    expect(shown).toContain(mark);
    expect(shown).not.toMatch(/onerror|<script/);
  });
});
