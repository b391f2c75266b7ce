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
    [
      "a label and its value in adjacent table cells",
      "<table><tbody>\n<tr>\n<td>数据库密码</td>\n<td>Hunter#2024</td>\n</tr>\n<tr>\n<td>password</td>\n<td><code>hunter22</code></td>\n</tr>\n</tbody></table>",
      `<table><tbody>\n<tr>\n<td>数据库密码</td>\n<td>${MASK}</td>\n</tr>\n<tr>\n<td>password</td>\n<td><code>${MASK}</code></td>\n</tr>\n</tbody></table>`,
    ],
    [
      "a label and its value in consecutive paragraphs",
      "<p>数据库密码：</p>\n<p><strong>Hunter#2024</strong></p>",
      `<p>数据库密码：</p>\n<p><strong>${MASK}</strong></p>`,
    ],
    [
      "a label and its value on either side of a line break",
      "<p>初始密码<br>abc123</p>",
      `<p>初始密码<br>${MASK}</p>`,
    ],
    [
      "highlighted YAML",
      '<pre><code><span class="hljs-attr">db:</span>\n  <span class="hljs-attr">password:</span> <span class="hljs-string">hunter2</span>\n</code></pre>',
      `<pre><code><span class="hljs-attr">db:</span>\n  <span class="hljs-attr">password:</span> <span class="hljs-string">${MASK}</span>\n</code></pre>`,
    ],
    [
      "a key block in a highlighted code block",
      '<pre><code>-----BEGIN OPENSSH <span class="hljs-keyword">PRIVATE</span> <span class="hljs-keyword">KEY</span>-----\nb3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQ\nAAAAAAAAABAAAAMwAAAAtzc2gtZW\n-----<span class="hljs-keyword">END</span> OPENSSH <span class="hljs-keyword">PRIVATE</span> <span class="hljs-keyword">KEY</span>-----\n</code></pre>',
      `<pre><code>-----BEGIN OPENSSH <span class="hljs-keyword">PRIVATE</span> <span class="hljs-keyword">KEY</span>-----\n${MASK}\n-----<span class="hljs-keyword">END</span> OPENSSH <span class="hljs-keyword">PRIVATE</span> <span class="hljs-keyword">KEY</span>-----\n</code></pre>`,
    ],
    [
      "a password under its label in a table's header, beside an address",
      "<table><thead><tr><th>主机</th><th>密码</th><th>Host</th></tr></thead><tbody><tr><td>db1</td><td><code>Hunter#2024</code></td><td>10.0.0.12</td></tr><tr><td>db2</td><td>r00t</td><td>10.0.0.13</td></tr></tbody></table>",
      `<table><thead><tr><th>主机</th><th>密码</th><th>Host</th></tr></thead><tbody><tr><td>db1</td><td><code>${MASK}</code></td><td>10.0.0.12</td></tr><tr><td>db2</td><td>${MASK}</td><td>10.0.0.13</td></tr></tbody></table>`,
    ],
    [
      "a key under its label in a header row of header cells",
      "<table><tbody><tr><th>服务</th><th>API Key</th></tr><tr><td>支付</td><td>k3y<em>Abc</em></td></tr></tbody></table>",
      `<table><tbody><tr><th>服务</th><th>API Key</th></tr><tr><td>支付</td><td>${MASK}<em></em></td></tr></tbody></table>`,
    ],
    [
      "a password column under a label among other words",
      "<table><thead><tr><th>主机</th><th>Redis 密码</th></tr></thead><tbody><tr><td>db1</td><td>Hunter#2024</td></tr></tbody></table>",
      `<table><thead><tr><th>主机</th><th>Redis 密码</th></tr></thead><tbody><tr><td>db1</td><td>${MASK}</td></tr></tbody></table>`,
    ],
    [
      "the row below a cell that spans two rows",
      '<table><thead><tr><th>服务</th><th>密码</th><th>主机</th></tr></thead><tbody><tr><td rowspan="2">支付</td><td>Hunter#2024</td><td>db1</td></tr><tr><td>r00t-2025</td><td>db2</td></tr></tbody></table>',
      `<table><thead><tr><th>服务</th><th>密码</th><th>主机</th></tr></thead><tbody><tr><td rowspan="2">支付</td><td>${MASK}</td><td>db1</td></tr><tr><td>${MASK}</td><td>db2</td></tr></tbody></table>`,
    ],
    [
      "a key wrapped over two table rows",
      '<table><thead><tr><th>服务</th><th>API Key</th><th>备注</th></tr></thead><tbody><tr><td rowspan="2">支付</td><td>k3yAbcDef</td><td rowspan="2">生产</td></tr><tr><td>GhiJkl789</td></tr></tbody></table>',
      `<table><thead><tr><th>服务</th><th>API Key</th><th>备注</th></tr></thead><tbody><tr><td rowspan="2">支付</td><td>${MASK}</td><td rowspan="2">生产</td></tr><tr><td>${MASK}</td></tr></tbody></table>`,
    ],
    [
      "a column under a head of two rows",
      '<table><thead><tr><th rowspan="2">主机</th><th colspan="2">凭据</th></tr><tr><th>用户</th><th>密码</th></tr></thead><tbody><tr><td>db1</td><td>admin</td><td>Hunter#2024</td></tr></tbody></table>',
      `<table><thead><tr><th rowspan="2">主机</th><th colspan="2">凭据</th></tr><tr><th>用户</th><th>密码</th></tr></thead><tbody><tr><td>db1</td><td>admin</td><td>${MASK}</td></tr></tbody></table>`,
    ],
    [
      "a column after a cell spanning columns",
      '<table><thead><tr><th colspan="2">主机与端口</th><th>口令 / Passphrase</th></tr></thead><tbody><tr><td>db1</td><td>5432</td><td>correct horse</td></tr></tbody></table>',
      `<table><thead><tr><th colspan="2">主机与端口</th><th>口令 / Passphrase</th></tr></thead><tbody><tr><td>db1</td><td>5432</td><td>${MASK}</td></tr></tbody></table>`,
    ],
  ])("masks %s", (_name, html, expected) => {
    expect(masked(html)).toBe(expected);
  });

  it.each([
    ["a plain word after a key word", "<p>key: <strong>value</strong>, primary key = <code>user_id</code></p>"],
    ["highlighted ordinary code", '<pre><code><span class="hljs-keyword">const</span> total = <span class="hljs-number">1234567890</span>;</code></pre>'],
    [
      "a table that describes fields",
      "<table><tbody>\n<tr>\n<td>password</td>\n<td>string</td>\n<td>用户密码</td>\n</tr>\n<tr>\n<td>Key</td>\n<td>Value</td>\n</tr>\n</tbody></table>",
    ],
    ["a heading and a paragraph", "<h2>修改密码</h2>\n<p>点击右上角的头像</p><p>Token</p><p>Settings</p>"],
  ])("leaves %s alone", (_name, html) => {
    expect(masked(html)).toBe(html);
  });
});
