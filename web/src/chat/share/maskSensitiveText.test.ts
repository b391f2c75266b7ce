// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { MASK, maskSensitiveText } from "./maskSensitive";

const masked = (html: string) => {
  const root = document.createElement("div");
  root.innerHTML = html;
  maskSensitiveText(root);
  return root.innerHTML;
};

describe("masking a card's text across its text nodes", () => {
  it.each([
    [
      "highlighted code with key, quote and value in their own spans",
      '<pre><code><span class="hljs-attr">API_KEY</span>=<span class="hljs-string">"</span><span class="hljs-string">a8f3k29dkq0z7x6c5v4b</span><span class="hljs-string">"</span></code></pre>',
      `<pre><code><span class="hljs-attr">API_KEY</span>=<span class="hljs-string">"</span><span class="hljs-string">${MASK}</span><span class="hljs-string">"</span></code></pre>`,
    ],
    [
      "a bold value after its label",
      "<p>token: <strong>Qx7mZp2Lw9Rt4Ks8Vn3B</strong> 已更新</p>",
      `<p>token: <strong>${MASK}</strong> 已更新</p>`,
    ],
    [
      "a key revealed one piece at a time",
      "<p>用 <span>sk-pr</span><span>oj-AbCdEf01</span><span>23456789XyZ</span> 调用</p>",
      `<p>用 <span>${MASK}</span><span></span><span></span> 调用</p>`,
    ],
    [
      "a Chinese label in one node and its value in inline code",
      "<li>数据库密码：<code>Hunter#2024</code></li>",
      `<li>数据库密码：<code>${MASK}</code></li>`,
    ],
    [
      "a home folder split by a highlighter",
      '<pre><code><span class="hljs-string">/home/</span>liwei/projects</code></pre>',
      '<pre><code><span class="hljs-string">~</span>/projects</code></pre>',
    ],
  ])("masks %s", (_name, html, expected) => {
    expect(masked(html)).toBe(expected);
  });

  it.each([
    ["a plain word after a key word", "<p>key: <strong>value</strong>, primary key = <code>user_id</code></p>"],
    ["highlighted ordinary code", '<pre><code><span class="hljs-keyword">const</span> total = <span class="hljs-number">1234567890</span>;</code></pre>'],
  ])("leaves %s alone", (_name, html) => {
    expect(masked(html)).toBe(html);
  });
});
