import { toHtml } from "hast-util-to-html";
import remarkParse from "remark-parse";
import remarkRehype from "remark-rehype";
import { defaultRehypePlugins } from "streamdown";
import { unified, type PluggableList } from "unified";
import { describe, expect, it } from "vitest";
import { REMARK_PLUGINS, rehypeHtmlWhereHeld } from "./markdownPlugins";

function html(markdown: string, rehype: PluggableList): string {
  const processor = unified().use(remarkParse).use(REMARK_PLUGINS as PluggableList).use(remarkRehype, { allowDangerousHtml: true }).use(rehype);
  return toHtml(processor.runSync(processor.parse(markdown)) as never);
}

const withHtmlPass = [defaultRehypePlugins.raw, defaultRehypePlugins.sanitize] as PluggableList;
const withPassWhereHeld = [rehypeHtmlWhereHeld, defaultRehypePlugins.sanitize] as PluggableList;

describe("the HTML pass where the answer holds HTML", () => {
  it.each([
    ["without HTML", "# 标题\n\n| a | b |\n| - | - |\n| 1 | **2** |\n\n- 甲\n- [乙](https://example.com)\n\n```js\nlet a = 1;\n```\n\n$x^2$"],
    ["with HTML", "前 <b>粗</b> 后\n\n<div>\n\n块内\n\n</div>\n\n<script>alert(1)</script><img src=x onerror=alert(1)>"],
  ])("%s: the same markup as the pass over every answer", (_, markdown) => {
    const shown = html(markdown, withPassWhereHeld);
    expect(shown).toBe(html(markdown, withHtmlPass));
    expect(shown).toMatch(/<table>|<div>/);
  });

  it("still reads HTML as elements, sanitised", () => {
    const shown = html("前 <b>粗</b> 后 <img src=x onerror=alert(1)>", withPassWhereHeld);
    expect(shown).toContain("<b>粗</b>");
    expect(shown).not.toContain("onerror");
  });
});
