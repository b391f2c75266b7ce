import { describe, expect, it } from "vitest";
import { contextPathsOf, titleFor, withQuote, type ContextItem } from "./outgoing";

const items: ContextItem[] = [
  { type: "skill", name: "writer", title: "写作", description: "", path: "/skills/writer", missing: [] },
  { type: "sop", name: "deploy", title: "发布", description: "", path: "/sops/deploy.md", missing: [] },
];

describe("outgoing", () => {
  it("quotes the first 200 characters line by line", () => {
    expect(withQuote("问题", { text: "a\nb", messageId: "m" })).toBe("> a\n> b\n\n问题");
    expect(withQuote("q", { text: "x".repeat(201), messageId: "m" })).toBe(`> ${"x".repeat(200)}…\n\nq`);
    expect(withQuote("q", null)).toBe("q");
  });

  it.each([
    [`  ${"标".repeat(40)}`, "标".repeat(30)],
    ["  短标题  ", "短标题"],
    ["   ", "新对话"],
  ])("title of %j", (text, title) => {
    expect(titleFor(text, "新对话")).toBe(title);
  });

  it("gathers context paths in order without duplicates, skipping unknown names", () => {
    const message = ":skill[写作]{name=writer} :file[a]{path=/w/a} :x[@deploy] :sop[?]{name=nope} :skill[写作]{name=writer}";
    expect(contextPathsOf(message, items)).toEqual(["/skills/writer", "/w/a", "/sops/deploy.md"]);
  });
});
