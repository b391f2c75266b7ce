import { describe, expect, it } from "vitest";
import { latestArticle } from "./articleHandOff";
import type { AssistantMessage, ChatMessage } from "./model/types";

const answer = (id: string, text: string): AssistantMessage => ({
  id,
  role: "assistant",
  createdAt: 0,
  streaming: false,
  meta: null,
  turns: [{ id: `t-${id}`, turnNum: 1, steps: [], text, textDone: true, fileCards: [], images: [], ask: null }],
});

describe("latestArticle", () => {
  it.each<[string, ChatMessage[], string | null]>([
    ["closed tag", [answer("a", "前言<wechat_article>\n正文\n</wechat_article>后记")], "正文"],
    ["open to the end while streaming", [answer("a", "<wechat_article>写到一半")], "写到一半"],
    ["the newest one that holds an article", [answer("a", "<wechat_article>旧</wechat_article>"), answer("b", "没有文章")], "旧"],
    ["none", [answer("a", "普通回答")], null],
  ])("%s", (_name, messages, article) => {
    expect(latestArticle(messages)).toBe(article);
  });
});
