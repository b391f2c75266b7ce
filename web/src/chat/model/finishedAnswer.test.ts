import { describe, expect, it } from "vitest";
import { placeholder } from "./answerFixtures";
import { answerText, finishedAnswer } from "./finishedAnswer";
import type { AssistantMessage, ChatMessage, Turn } from "./types";

const turn = (text: string): Turn => ({ id: "t1", turnNum: 1, steps: [], text, textDone: true, fileCards: [], images: [], ask: null });
const answer = (id: string, streaming: boolean, text = "好的"): AssistantMessage => ({ ...placeholder(id), streaming, turns: [turn(text)] });
const question: ChatMessage = { id: "u1", role: "user", createdAt: 1, content: "你好", meta: null };

describe("finishedAnswer", () => {
  const cases: Array<[string, ChatMessage[], ChatMessage[], string | null]> = [
    ["the streaming answer has finished", [question, answer("a1", true)], [question, answer("a1", false)], "a1"],
    ["still streaming: nothing yet", [question, answer("a1", true, "好")], [question, answer("a1", true, "好的")], null],
    ["a conversation opened with its answers complete", [], [question, answer("a1", false)], null],
    ["an answer that came in complete", [question], [question, answer("a1", false)], null],
    ["the same complete transcript again", [question, answer("a1", false)], [question, answer("a1", false)], null],
    ["another conversation's answer under the same place", [question, answer("a1", true)], [question, answer("b1", false)], null],
    ["the last message is the user's", [question, answer("a1", true)], [answer("a1", false), question], null],
  ];
  it.each(cases)("%s", (_, before, after, id) => {
    expect(finishedAnswer(before, after)?.id ?? null).toBe(id);
  });
});

describe("answerText", () => {
  it("reads the answer's text parts", () => {
    expect(answerText(answer("a1", false, "  第一段\n\n第二段  "))).toBe("第一段\n\n第二段");
  });
  it("is empty for an answer without words", () => {
    expect(answerText(answer("a1", false, ""))).toBe("");
  });
});
