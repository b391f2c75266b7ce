import { describe, expect, it } from "vitest";
import { applyEvents, NO_PROVIDER_TEXT } from "./applyEvents";
import { ev, placeholder, turnView } from "./answerFixtures";
import type { ChatEvent } from "./events";

const NOW = 10_000;
const run = (events: ChatEvent[]) => applyEvents(placeholder(), events, NOW);
const turns = (events: ChatEvent[]) => run(events).turns.map(turnView);

describe("applyEvents", () => {
  it.each<[string, ChatEvent[], ReturnType<typeof turnView>[]]>([
    ["text without any turn opens turn 1", [ev("text", { content: "Hi" }), ev("text", { content: "!" })], [{ num: 1, text: "Hi!", steps: [] }]],
    ["replace then append", [ev("text", { content: "old" }), ev("text", { content: "new", replace: true }), ev("text", { content: "+" })], [{ num: 1, text: "new+", steps: [] }]],
    ["turn_start on an empty last turn renumbers it", [ev("turn_start", { num: 1 }), ev("turn_start", { num: 3 })], [{ num: 3, text: "", steps: [] }]],
    [
      "turn_start after content opens a new turn and closes open reasoning",
      [ev("reasoning", { content: "hm" }), ev("turn_start", { num: 2 }), ev("text", { content: "B" })],
      [
        { num: 1, text: "", steps: [{ kind: "reasoning", name: "", state: "done", output: "hm", elapsedMs: 0 }] },
        { num: 2, text: "B", steps: [] },
      ],
    ],
    [
      "leading text moves onto the step",
      [ev("text", { content: "Let me read it." }), ev("tool_start", { id: "c1", name: "file_read", args: { path: "/a" } })],
      [{ num: 1, text: "", steps: [{ kind: "tool", name: "file_read", state: "running", lead: "Let me read it.", args: { path: "/a" } }] }],
    ],
    [
      "a dangling opening fence is cut from the leading text",
      [ev("text", { content: "Here:\n```python\n" }), ev("tool_start", { id: "c1", name: "code_run", args: {} })],
      [{ num: 1, text: "", steps: [{ kind: "tool", name: "code_run", state: "running", lead: "Here:" }] }],
    ],
    [
      "tool_output before any tool step is dropped",
      [ev("tool_output", { id: "x", chunk: "lost" }), ev("text", { content: "t" })],
      [{ num: 1, text: "t", steps: [] }],
    ],
    [
      "tool_output without a known id goes to the newest running tool",
      [ev("tool_start", { id: "c1", name: "code_run", args: {} }), ev("tool_output", { id: "zz", chunk: "out" })],
      [{ num: 1, text: "", steps: [{ kind: "tool", name: "code_run", state: "running", output: "out" }] }],
    ],
    [
      "code_stream then tool_start with the same id is one step",
      [
        ev("code_stream", { id: "w", name: "file_write", code: "<h", language: "html", path: "/a.html" }),
        ev("code_stream", { id: "w", name: "file_write", code: "<html>", language: "html", path: "/a.html" }),
        ev("text", { content: "Writing" }),
        ev("tool_start", { id: "w", name: "file_write", args: { path: "/a.html", content: "<html>" } }),
      ],
      [{ num: 1, text: "", steps: [{ kind: "tool", name: "file_write", state: "running", lead: "Writing", args: { path: "/a.html", content: "<html>" } }] }],
    ],
    [
      "tool_end by id finishes the step and adds the resolved file card",
      [
        ev("tool_start", { id: "w", name: "file_write", args: { path: "out/a.md" } }),
        ev("tool_end", { id: "w", name: "file_write", result: "ok", is_error: false, files: ["/w/out/a.md"] }),
      ],
      [{ num: 1, text: "", steps: [{ kind: "tool", name: "file_write", state: "done", output: "ok", args: { path: "out/a.md" }, elapsedMs: 0 }], cards: ["/w/out/a.md"] }],
    ],
    [
      "a failed write adds no card",
      [
        ev("tool_start", { id: "w", name: "file_edit", args: { path: "/a" } }),
        ev("tool_end", { id: "w", name: "file_edit", result: "nope", is_error: true }),
      ],
      [{ num: 1, text: "", steps: [{ kind: "tool", name: "file_edit", state: "error", output: "nope", args: { path: "/a" }, elapsedMs: 0 }] }],
    ],
    [
      "tool_end without a matching step changes nothing",
      [ev("tool_end", { id: "nope", name: "grep", result: "x", is_error: false }), ev("text", { content: "t" })],
      [{ num: 1, text: "t", steps: [] }],
    ],
    [
      "tool_end by name only matches running steps",
      [
        ev("tool_start", { id: "a", name: "grep", args: {} }),
        ev("tool_end", { name: "grep", result: "1", is_error: false }),
        ev("tool_end", { name: "grep", result: "2", is_error: false }),
      ],
      [{ num: 1, text: "", steps: [{ kind: "tool", name: "grep", state: "done", output: "1", elapsedMs: 0 }] }],
    ],
    [
      "tool_status sets the state of the running step",
      [ev("tool_start", { id: "a", name: "code_run", args: {} }), ev("tool_status", { id: "a", state: "interrupted" })],
      [{ num: 1, text: "", steps: [{ kind: "tool", name: "code_run", state: "interrupted", elapsedMs: 0 }] }],
    ],
    [
      "question asked, then answered by the tool result",
      [
        ev("tool_start", { id: "q", name: "ask_user", args: { question: "Which?" } }),
        ev("ask_user", { question: "Which?", options: ["A", "B"], multi: false }),
        ev("tool_end", { id: "q", name: "ask_user", result: "用户选择： B", is_error: false }),
      ],
      [
        {
          num: 1,
          text: "",
          steps: [{ kind: "tool", name: "ask_user", state: "done", output: "用户选择： B", args: { question: "Which?" }, elapsedMs: 0 }],
          ask: { question: "Which?", options: ["A", "B"], multi: false, answered: "B" },
        },
      ],
    ],
    [
      "ask_user_answered answers the newest open question",
      [ev("ask_user", { question: "Q?" }), ev("ask_user_answered", { answer: "yes" })],
      [{ num: 1, text: "", steps: [], ask: { question: "Q?", options: null, multi: false, answered: "yes" } }],
    ],
    [
      "error, no_provider and compacting steps",
      [ev("error", { msg: "boom" }), ev("no_provider"), ev("compacting", { summary: "short" })],
      [
        {
          num: 1,
          text: "",
          steps: [
            { kind: "tool", name: "error", state: "error", output: "boom" },
            { kind: "tool", name: "no_provider", state: "error", output: NO_PROVIDER_TEXT },
            { kind: "compacting", name: "", state: "done", output: "short" },
          ],
        },
      ],
    ],
    ["warning is quoted into the text", [ev("text", { content: "A" }), ev("warning", { msg: "slow" })], [{ num: 1, text: "A\n\n> ⚠️ slow\n\n", steps: [] }]],
    [
      "goal notes",
      [ev("goal_continue", { iteration: 2 }), ev("goal_audit_confirmation_required", { limit: 3 }), ev("goal_stopped", { reason: "用户停止" })],
      [
        {
          num: 1,
          text: "",
          steps: [
            { kind: "goal", name: "continue", state: "done", output: "目标尚未达成，继续推进（第 2 轮）" },
            { kind: "goal", name: "stopped", state: "interrupted", output: "已达到自动审计上限 3 轮，继续前需要人工确认" },
            { kind: "goal", name: "stopped", state: "interrupted", output: "目标已停止：用户停止" },
          ],
        },
      ],
    ],
    [
      "images through their states",
      [
        ev("image_start", { id: "i1" }),
        ev("image_partial", { id: "i1", b64: "AAA" }),
        ev("image_done", { id: "i1", path: "/img.png", alt: "cat" }),
        ev("image_start", { id: "i2" }),
        ev("image_error", { id: "i2", error: "quota" }),
        ev("image_done", { id: "missing", path: "/x.png" }),
      ],
      [
        {
          num: 1,
          text: "",
          steps: [],
          images: [
            { id: "i1", status: "done", path: "/img.png", alt: "cat" },
            { id: "i2", status: "error", error: "quota" },
          ],
        },
      ],
    ],
  ])("%s", (_name, events, expected) => {
    expect(turns(events)).toEqual(expected);
  });

  it("measures reasoning from its start", () => {
    const started = applyEvents(placeholder(), [ev("reasoning_start"), ev("reasoning", { content: "a" })], 1_000);
    const done = applyEvents(started, [ev("reasoning", { content: "b" }), ev("reasoning_done")], 4_500);
    expect(turnView(done.turns[0]!).steps).toEqual([{ kind: "reasoning", name: "", state: "done", output: "ab", elapsedMs: 3_500 }]);
  });

  it("sums token increments and replaces the context size", () => {
    const message = run([
      ev("context_usage", { used: 100, total: 1000, input_tokens: 90, output_tokens: 10 }),
      ev("context_usage", { used: 150, total: 1000, output_tokens: 5, cache_hit: 40 }),
      ev("context_usage", { used: 160, total: 1000 }),
    ]);
    expect(message.meta?.usage).toEqual({ used: 160, total: 1000, input_tokens: 90, output_tokens: 15, cache_hit: 40, cache_miss: 0 });
  });

  it("stream_end completes the text and records the duration", () => {
    const message = run([ev("text", { content: "x" }), ev("stream_end", { duration_ms: 4200 })]);
    expect(message.streaming).toBe(false);
    expect(message.turns.every((turn) => turn.textDone)).toBe(true);
    expect(message.meta?.duration_ms).toBe(4200);
  });

  it("keeps the same objects when nothing changes", () => {
    const message = run([ev("text", { content: "x" }), ev("tool_start", { id: "a", name: "grep", args: {} })]);
    const again = applyEvents(message, [ev("goal_iteration"), ev("todos", { items: [] }), ev("todos_stream")], NOW);
    expect(again.turns[0]!.steps[0]).toBe(message.turns[0]!.steps[0]);
    const unchanged = applyEvents(message, [ev("goal_iteration"), ev("tool_end", { id: "zz", name: "nope" })], NOW);
    expect(unchanged).toBe(message);
  });

  it("changes only the step an output goes to", () => {
    const message = run([ev("tool_start", { id: "a", name: "grep", args: {} }), ev("tool_start", { id: "b", name: "grep", args: {} })]);
    const next = applyEvents(message, [ev("tool_output", { id: "b", chunk: "hit" })], NOW);
    expect(next.turns[0]!.steps[0]).toBe(message.turns[0]!.steps[0]);
    expect(next.turns[0]!.steps[1]!.output).toBe("hit");
  });
});
