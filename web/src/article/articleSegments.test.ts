import { describe, expect, it } from "vitest";
import { promptKey } from "../stores/promptKey";
import { imageKeysOf, splitArticleSegments } from "./articleSegments";
import { articleTitle } from "./articleTitle";

describe("splitArticleSegments", () => {
  it.each([
    ["a marker alone", "<wechat_image> 一只猫 </wechat_image>", [{ kind: "image", prompt: "一只猫" }]],
    [
      "text around a marker",
      "前文\n<wechat_image>猫</wechat_image>\n后文",
      [
        { kind: "markdown", text: "前文\n" },
        { kind: "image", prompt: "猫" },
        { kind: "markdown", text: "\n后文" },
      ],
    ],
    ["a marker over lines", "<wechat_image>\n  水彩\n  橘猫\n</wechat_image>", [{ kind: "image", prompt: "水彩\n  橘猫" }]],
    ["an unclosed marker stays text", "开头\n<wechat_image>还没写完", [{ kind: "markdown", text: "开头\n<wechat_image>还没写完" }]],
    [
      "only white space between markers adds nothing",
      "<wechat_image>一</wechat_image>\n\n<wechat_image>二</wechat_image>",
      [
        { kind: "image", prompt: "一" },
        { kind: "image", prompt: "二" },
      ],
    ],
    ["no text", "", []],
  ])("%s", (_name, text, segments) => {
    expect(splitArticleSegments(text)).toEqual(segments);
  });

  it("gives repeated prompts one card key", () => {
    const text = "<wechat_image>猫</wechat_image>中间<wechat_image> 猫 </wechat_image><wechat_image>狗</wechat_image>";
    expect(imageKeysOf(text)).toEqual([promptKey("猫"), promptKey("猫"), promptKey("狗")]);
  });
});

describe("articleTitle", () => {
  it.each([
    ["# 标题\n正文", "标题"],
    ["前言\n#   远程办公  \n正文", "远程办公"],
    ["## 二级标题\n# 一级", "一级"],
    ["#没有空格", "微信公众号文章"],
    ["正文里的 # 不算", "微信公众号文章"],
    ["", "微信公众号文章"],
  ])("%j gives %j", (text, title) => {
    expect(articleTitle(text)).toBe(title);
  });
});
