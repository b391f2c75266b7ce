import { renderToStaticMarkup } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { ArticleMarkdown } from "./ArticleMarkdown";
import { articleThemes, themeOf } from "./articleThemes";

const render = (text: string, theme = "minimal") => renderToStaticMarkup(<ArticleMarkdown text={text} theme={themeOf(theme)} />);

describe("ArticleMarkdown", () => {
  it("gives a fenced block with a language the code-block style, and every other code the inline style", () => {
    const withLanguage = render("```ts\nconst a = 1;\n```");
    expect(withLanguage).toMatch(/^<pre style="background-color:#2b2b2b;[^"]*padding:16px[^"]*"><code>const a = 1;\n<\/code><\/pre>$/);
    for (const text of ["```\nplain\n```", "一段 `code` 文字"]) {
      expect(render(text)).toContain('<code style="background-color:#f4f4f4;color:#c0392b;padding:2px 6px;border-radius:3px;font-size:13.5px">');
      expect(render(text)).not.toContain("<pre");
    }
  });

  it("styles every element inline and opens links in a new window", () => {
    const html = render("## 小节\n\n正文 **重点** [链接](https://example.com)\n\n| a |\n| - |\n| b |");
    expect(html).toContain('<h2 style="font-size:18px;font-weight:700;color:#1a1a1a;margin:36px 0 16px 0;padding-bottom:8px;border-bottom:1px solid #ebebeb;line-height:1.5">');
    expect(html).toContain('<a href="https://example.com" target="_blank" rel="noopener noreferrer" style="color:#1a1a1a;');
    for (const tag of ["p", "strong", "table", "th", "td"]) expect(html).toMatch(new RegExp(`<${tag} style="[^"]+"`));
  });

  it("holds an azure h2 in a gold-underlined span", () => {
    expect(render("## 小节", "azure")).toBe(
      '<h2 style="font-size:18px;font-weight:700;color:#1e3a5f;margin:38px 0 20px 0;padding-bottom:0;border-bottom:none;line-height:1.5;text-align:center">' +
        '<span style="display:inline-block;font-size:18px;font-weight:700;color:#1e3a5f;padding-bottom:8px;border-bottom:2px solid #c8a96a;letter-spacing:0.04em">小节</span></h2>',
    );
  });

  it("shows raw HTML as text and drops script links", () => {
    const html = render('<script>alert(1)</script><img src=x onerror="alert(1)">\n\n[点我](javascript:alert(1))');
    expect(html).not.toMatch(/<script|<img/);
    expect(html).toContain("&lt;script&gt;");
    expect(html).not.toContain("javascript:");
  });

  it("has eight themes that all style the same elements", () => {
    const elements = Object.keys(articleThemes.minimal?.styles ?? {});
    expect(elements).toHaveLength(20);
    expect(Object.keys(articleThemes)).toEqual(["minimal", "serif", "tech", "warm", "ink", "azure", "sprout", "meadow"]);
    for (const theme of Object.values(articleThemes)) expect(Object.keys(theme.styles)).toEqual(elements);
  });
});
