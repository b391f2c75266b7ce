import { describe, expect, it } from "vitest";
import { convertRows, parseMeta, type StoredRow } from "./history";
import { turnView } from "./answerFixtures";
import type { AssistantMessage } from "./types";

const assistant = (meta: unknown, content = ""): AssistantMessage =>
  convertRows([{ id: "a1", role: "assistant", content, created_at: "2026-01-02T03:04:05", meta }])[0] as AssistantMessage;

describe("convertRows", () => {
  it("reads a time without zone as UTC and keeps user attachments", () => {
    const [user] = convertRows([
      { id: "u1", role: "user", content: "hi", created_at: "2026-01-02T03:04:05", meta: '{"attachments":[{"kind":"image"}]}' },
    ]);
    expect(user).toEqual({ id: "u1", role: "user", createdAt: Date.UTC(2026, 0, 2, 3, 4, 5), content: "hi", meta: { attachments: [{ kind: "image" }] } });
  });

  it.each<[string, unknown, string, ReturnType<typeof turnView>[]]>([
    [
      "newer form: steps replayed into turns",
      {
        file_cards: ["/w/out/report.md"],
        steps: [
          { type: "turn_start", num: 1 },
          { type: "reasoning", content: "think", elapsed_ms: 300 },
          { type: "text", content: "Writing." },
          { type: "tool", name: "file_write", args: { path: "report.md" }, result: "ok", is_err: false, elapsed_ms: 20 },
          { type: "progress" },
          { type: "turn_start", num: 2 },
          { type: "text", content: "Done." },
        ],
      },
      "Writing.Done.",
      [
        {
          num: 1,
          text: "",
          steps: [
            { kind: "reasoning", name: "", state: "done", output: "think", elapsedMs: 300 },
            { kind: "tool", name: "file_write", state: "done", lead: "Writing.", output: "ok", args: { path: "report.md" }, elapsedMs: 20 },
          ],
          cards: ["/w/out/report.md"],
        },
        { num: 2, text: "Done.", steps: [] },
      ],
    ],
    [
      "turn_start on an empty turn renumbers it; an answered question tool",
      {
        steps: [
          { type: "turn_start", num: 4 },
          { type: "tool", name: "ask_user", args: { question: "Pick", options: ["a", "b"], multi: true }, result: "用户回答: a、b", is_err: false },
          { type: "text", content: "OK" },
        ],
      },
      "",
      [
        {
          num: 4,
          text: "OK",
          steps: [{ kind: "tool", name: "ask_user", state: "done", output: "用户回答: a、b", args: { question: "Pick", options: ["a", "b"], multi: true } }],
          ask: { question: "Pick", options: ["a", "b"], multi: true, answered: "a、b" },
        },
      ],
    ],
    [
      "stored ask_user step and a tool error",
      {
        steps: [
          { type: "turn_start", num: 1 },
          { type: "tool", name: "code_run", args: {}, result: "Traceback", is_err: true },
          { type: "ask_user", question: "Retry?", options: null, multi: false, answered: null },
        ],
      },
      "final",
      [
        {
          num: 1,
          text: "final",
          steps: [{ kind: "tool", name: "code_run", state: "error", output: "Traceback" }],
          ask: { question: "Retry?", options: null, multi: false, answered: null },
        },
      ],
    ],
    [
      "steps without text or turn_start: one turn with the content",
      { steps: [{ type: "tool", name: "grep", args: { pattern: "x" }, result: "1 hit", is_err: false, elapsed_ms: 5 }] },
      "Found it.",
      [{ num: 1, text: "Found it.", steps: [{ kind: "tool", name: "grep", state: "done", output: "1 hit", args: { pattern: "x" }, elapsedMs: 5 }] }],
    ],
    [
      "older form: reasoning and tools",
      {
        reasoning: "why",
        reasoning_elapsed_ms: 40,
        tools: [{ name: "file_edit", args: { path: "/a/b.ts" }, result: "edited", is_err: false, elapsed_ms: 7 }],
        generated_images: [{ path: "/img/1.png", alt: "one" }],
      },
      "Old answer",
      [
        {
          num: 1,
          text: "Old answer",
          steps: [
            { kind: "reasoning", name: "", state: "done", output: "why", elapsedMs: 40 },
            { kind: "tool", name: "file_edit", state: "done", output: "edited", args: { path: "/a/b.ts" }, elapsedMs: 7 },
          ],
          cards: ["/a/b.ts"],
          images: [{ id: "hist-img-0", status: "done", path: "/img/1.png", alt: "one" }],
        },
      ],
    ],
    ["unparsable meta counts as empty", "{not json", "plain", [{ num: 1, text: "plain", steps: [] }]],
  ])("%s", (_name, meta, content, expected) => {
    const message = assistant(meta, content);
    expect(message.turns.map(turnView)).toEqual(expected);
    expect(message.streaming).toBe(false);
    expect(message.turns.every((turn) => turn.textDone)).toBe(true);
  });

  it("keeps usage and duration only", () => {
    expect(assistant({ usage: { used: 5, total: 10 }, duration_ms: 99, other: 1 }).meta).toEqual({ usage: { used: 5, total: 10 }, duration_ms: 99 });
    expect(assistant({ other: 1 }).meta).toBeNull();
  });

  it("keeps system rows as text", () => {
    const rows: StoredRow[] = [{ id: "s", role: "system", content: "note", created_at: "2026-01-02T03:04:05Z" }];
    expect(convertRows(rows)[0]).toMatchObject({ role: "system", content: "note", meta: null });
  });
});

describe("parseMeta", () => {
  it.each([
    [{ a: 1 }, { a: 1 }],
    ['{"a":1}', { a: 1 }],
    ["[1]", {}],
    ["nope", {}],
    [null, {}],
    [undefined, {}],
  ])("%j", (input, expected) => {
    expect(parseMeta(input)).toEqual(expected);
  });
});
