import { describe, expect, it } from "vitest";
import { applyEvents } from "./applyEvents";
import { CONTENT_PREVIEW_CHARS, stepItem, truncationNotice } from "./displayItems";
import { displayMessage, type DisplayPart, type ToolPart } from "./displayParts";
import { ev, placeholder } from "./answerFixtures";
import type { ChatEvent } from "./events";
import type { UserMessage } from "./types";

const NOW = 50_000;
const partsOf = (events: ChatEvent[], streaming = true) => {
  const message = applyEvents(placeholder(), events, NOW);
  return displayMessage(streaming ? message : { ...message, streaming: false }, NOW).content;
};
const names = (parts: DisplayPart[]) => parts.map((part) => (part.type === "tool-call" ? part.toolName : part.type));
const toolNamed = (parts: DisplayPart[], name: string) =>
  parts.find((part): part is ToolPart => part.type === "tool-call" && part.toolName === name);

describe("displayMessage", () => {
  it("shows a user message with its image attachments", () => {
    const user: UserMessage = {
      id: "u",
      role: "user",
      createdAt: 0,
      content: "look",
      meta: { attachments: [{ kind: "image", data_url: "data:image/png;base64,AA", name: "a.png" }, { kind: "document", name: "d.pdf" }] },
    };
    expect(displayMessage(user).content).toEqual([
      { type: "text", text: "look" },
      { type: "image", image: "data:image/png;base64,AA", filename: "a.png" },
    ]);
  });

  it.each<[string, ChatEvent[], boolean, string[]]>([
    ["an empty running answer", [], true, ["text"]],
    ["plain text turns with a badge for later turns", [ev("text", { content: "a" }), ev("turn_start", { num: 2 }), ev("text", { content: "b" })], false, ["text", "__turn_badge__", "text"]],
    [
      "steps: header, turn groups, the last text directly",
      [
        ev("text", { content: "look" }),
        ev("tool_start", { id: "a", name: "grep", args: {} }),
        ev("tool_end", { id: "a", name: "grep", result: "", is_error: false }),
        ev("turn_start", { num: 2 }),
        ev("text", { content: "answer" }),
      ],
      false,
      ["__processed__", "__processed_turn__", "text"],
    ],
    [
      "text of an earlier turn without steps goes into its group",
      [ev("tool_start", { id: "a", name: "grep", args: {} }), ev("turn_start", { num: 2 }), ev("text", { content: "mid" }), ev("turn_start", { num: 3 }), ev("text", { content: "end" })],
      true,
      ["__processed__", "__processed_turn__", "__processed_turn__", "text"],
    ],
    ["a question without steps", [ev("text", { content: "Q" }), ev("ask_user", { question: "ok?" })], true, ["text", "__ask_user__"]],
    [
      "images and file cards",
      [
        ev("image_start", { id: "i" }),
        ev("tool_start", { id: "w", name: "file_write", args: { path: "/w/a.md" } }),
        ev("tool_end", { id: "w", name: "file_write", result: "ok", is_error: false }),
      ],
      false,
      ["__processed__", "__generated_images__", "__processed_turn__", "__file_cards__"],
    ],
  ])("%s", (_name, events, streaming, expected) => {
    expect(names(partsOf(events, streaming))).toEqual(expected);
  });

  it("shows a streamed html file once when a marker names it", () => {
    const write = [
      ev("tool_start", { id: "w", name: "file_write", args: { path: "/w/v.html", content: "<html>" } }),
      ev("tool_end", { id: "w", name: "file_write", result: "ok", is_error: false }),
      ev("tool_start", { id: "w2", name: "file_write", args: { path: "/w/v.html", content: "<html>2" } }),
    ];
    const marked = partsOf([...write, ev("text", { content: "::codex-inline-vis{file=v.html}" })]);
    expect(names(marked)).toEqual(["__processed__", "__processed_turn__", "__inline_visualization__"]);
    const unmarked = partsOf(write);
    expect(names(unmarked)).toEqual(["__processed__", "__processed_turn__", "__streaming_visualization__"]);
    expect(toolNamed(unmarked, "__streaming_visualization__")?.args).toEqual({ path: "/w/v.html", source: "<html>2" });
  });

  it("takes the stored duration once finished, else the span of the steps", () => {
    const events = [ev("tool_start", { id: "a", name: "grep", args: {} })];
    const live = toolNamed(partsOf(events), "__processed__");
    expect(live?.args).toMatchObject({ elapsedMs: 0, live: true, startedAt: 1_000, turnCount: 1 });
    expect(live?.result).toBeUndefined();
    const message = applyEvents(placeholder(), [...events, ev("stream_end", { duration_ms: 777 })], NOW);
    expect(toolNamed(displayMessage(message).content, "__processed__")).toMatchObject({ args: { elapsedMs: 777, live: false }, result: "done" });
  });

  it("converts a message object once", () => {
    const message = applyEvents(placeholder(), [ev("text", { content: "a" })], NOW);
    expect(displayMessage(message)).toBe(displayMessage(message));
  });
});

describe("stepItem", () => {
  it("cuts long file contents with a notice", () => {
    const content = "x".repeat(CONTENT_PREVIEW_CHARS + 5);
    const [turn] = applyEvents(placeholder(), [ev("tool_start", { id: "w", name: "file_write", args: { path: "/a", content } })], NOW).turns;
    const item = stepItem(turn!.steps[0]!);
    expect(truncationNotice(CONTENT_PREVIEW_CHARS)).toBe("[内容过长，仅展示前 40,000 字符]");
    expect(item.args.content).toBe(`${"x".repeat(CONTENT_PREVIEW_CHARS)}\n\n[内容过长，仅展示前 40,000 字符]`);
    expect(item).toMatchObject({ __contentPreviewTruncated: true, __contentOriginalChars: CONTENT_PREVIEW_CHARS + 5 });
    expect(stepItem(turn!.steps[0]!)).toBe(item);
  });

  it("names a nameless tool unknown", () => {
    const [turn] = applyEvents(placeholder(), [ev("tool_start", { id: "a", args: {} })], NOW).turns;
    expect(stepItem(turn!.steps[0]!).name).toBe("unknown");
  });
});
