// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { buildArticleHtml } from "./articleHtml";

function container(html: string): HTMLElement {
  const element = document.createElement("div");
  element.setAttribute("style", "background-color: #fdfcf9");
  element.innerHTML = html;
  return element;
}

describe("buildArticleHtml", () => {
  it("is empty while nothing is rendered", () => {
    expect(buildArticleHtml(null, "#ffffff")).toBe("");
  });

  it("leaves out every element marked data-no-copy", () => {
    const html = buildArticleHtml(
      container('<p>正文</p><div data-no-copy=""><button>删除配图</button></div><figure><img src="/a.png"><div data-no-copy="">编辑</div></figure>'),
      "#ffffff",
    );
    expect(html).not.toMatch(/data-no-copy|删除配图|编辑/);
    expect(html).toContain('<p>正文</p><figure><img src="/a.png"></figure>');
  });

  it("wraps the content in a section with the declarations in their order and the theme's background", () => {
    const html = buildArticleHtml(container("<p>正文</p>"), "#fdfcf9");
    expect(html).toBe(
      '<section style="max-width: 100%; box-sizing: border-box; margin: 0 auto; padding: 20px 16px; ' +
        "font-family: -apple-system, BlinkMacSystemFont, 'Segoe UI', 'PingFang SC', 'Microsoft YaHei', sans-serif; " +
        'font-size: 15px; line-height: 1.85; color: #3a3a3a; word-wrap: break-word; background-color: #fdfcf9;"><p>正文</p></section>',
    );
  });
});
