import { describe, expect, it } from "vitest";
import type { AssistantMessage, ChatMessage } from "../model/types";
import { fallbackErrorsOf, withFallbackErrors } from "./fallbackErrors";
import { step, tool } from "./traceFixtures";
import { formatDuration, formatRatio, formatSpeed, formatTokens, statusLabel, statusTone } from "./traceFormats";
import { buildUserPhases, toolCategory, type Phase } from "./userPhases";

describe("formats", () => {
  it.each<[number | null, string]>([
    [null, "—"],
    [0, "0ms"],
    [950, "950ms"],
    [999, "999ms"],
    [1_000, "1.0s"],
    [9_400, "9.4s"],
    [12_400, "12s"],
    [61_600, "62s"],
  ])("duration %s is %j", (ms, expected) => expect(formatDuration(ms)).toBe(expected));

  it.each<[number | null, string]>([
    [null, "0"],
    [0, "0"],
    [999, "999"],
    [1_000, "1.0k"],
    [12_345, "12.3k"],
  ])("tokens %s are %j", (count, expected) => expect(formatTokens(count)).toBe(expected));

  it("ratio, speed and status", () => {
    expect([formatRatio(null), formatRatio(0.456), formatRatio(1)]).toEqual(["—", "46%", "100%"]);
    expect([formatSpeed(null), formatSpeed(42.5)]).toEqual(["—", "42.5 t/s"]);
    expect(["running", "error", "cancelled", "completed", "other"].map((s) => [statusLabel(s), statusTone(s)])).toEqual([
      ["运行中", "warn"],
      ["失败", "err"],
      ["已取消", "err"],
      ["已完成", "ok"],
      ["已完成", "ok"],
    ]);
  });
});

describe("tool categories", () => {
  it.each([
    ["grep", "search"],
    ["memory_search", "search"],
    ["file_read", "read"],
    ["file_edit", "write"],
    ["code_run", "execute"],
    ["job_start", "execute"],
    ["autosave_note", "save"],
    ["memory_update", "save"],
    ["mcp_github", "external"],
    ["browser_action", "external"],
    ["skill_import", "prepare"],
    ["ask_user", "work"],
  ])("%s is %s", (name, kind) => expect(toolCategory(name)).toBe(kind));
});

const shape = (phases: Phase[]) => phases.map(({ label, status, durationMs, stepCount, toolCount, error }) => ({ label, status, durationMs, stepCount, toolCount, error }));

describe("buildUserPhases", () => {
  it.each<[string, Parameters<typeof buildUserPhases>[0], ReturnType<typeof shape>]>([
    [
      "three grep steps form one search phase",
      [step([tool("grep")]), step([tool("grep")]), step([tool("grep")])],
      [{ label: "查找资料", status: "completed", durationMs: 3_000, stepCount: 3, toolCount: 3, error: "" }],
    ],
    [
      "a failed step between two search steps splits them in three",
      [step([tool("grep")]), step([tool("glob", { status: "error", error: "无权访问" })]), step([tool("web_search")])],
      [
        { label: "查找资料", status: "completed", durationMs: 1_000, stepCount: 1, toolCount: 1, error: "" },
        { label: "查找资料", status: "error", durationMs: 1_000, stepCount: 1, toolCount: 1, error: "无权访问" },
        { label: "查找资料", status: "completed", durationMs: 1_000, stepCount: 1, toolCount: 1, error: "" },
      ],
    ],
    [
      "reading and writing in one step is general work",
      [step([tool("file_read"), tool("file_write")])],
      [{ label: "执行任务", status: "completed", durationMs: 1_000, stepCount: 1, toolCount: 2, error: "" }],
    ],
    [
      "generations merge; an unknown duration makes the sum unknown; a running tool makes the phase run",
      [step([]), step([], { durationMs: null }), step([tool("code_run", { status: "running" })], { status: "completed" })],
      [
        { label: "生成与整理", status: "completed", durationMs: null, stepCount: 2, toolCount: 0, error: "" },
        { label: "执行与验证", status: "running", durationMs: 1_000, stepCount: 1, toolCount: 1, error: "" },
      ],
    ],
    [
      "the step's own error comes before its tools' errors; cancelled wins over completed",
      [step([tool("code_run", { error: "工具错误" }), tool("code_run", { status: "cancelled" })], { status: "error", error: "步骤错误" })],
      [{ label: "执行与验证", status: "error", durationMs: 1_000, stepCount: 1, toolCount: 2, error: "步骤错误" }],
    ],
    [
      "cancelled merges with completed",
      [step([tool("file_write")]), step([tool("file_edit", { status: "cancelled" })])],
      [{ label: "修改内容", status: "cancelled", durationMs: 2_000, stepCount: 2, toolCount: 2, error: "" }],
    ],
  ])("%s", (_name, steps, expected) => expect(shape(buildUserPhases(steps))).toEqual(expected));
});

describe("fallback errors", () => {
  const failedAnswer = (output: string): AssistantMessage => ({
    id: "a",
    role: "assistant",
    createdAt: 0,
    streaming: false,
    meta: null,
    turns: [
      {
        id: "t",
        turnNum: 1,
        text: "",
        textDone: true,
        fileCards: [],
        images: [],
        ask: null,
        steps: ["first", output].map((text, i) => ({
          id: `s${i}`,
          kind: "tool",
          leadingText: null,
          name: "code_run",
          args: {},
          output: text,
          diff: null,
          state: "error",
          streamId: null,
          startedAt: 0,
          elapsedMs: null,
        })),
      },
    ],
  });
  const user: ChatMessage = { id: "u", role: "user", createdAt: 0, content: "hi", meta: null };

  it("takes each answer's last failed output", () => {
    expect(fallbackErrorsOf([user, failedAnswer("FAIL x"), user, { ...failedAnswer(""), turns: [] }])).toEqual(["FAIL x", ""]);
  });

  it("fills the newest failed step of a run without errors, matching from the newest", () => {
    const run = (steps: ReturnType<typeof step>[]) => ({ runId: "r", status: "error", durationMs: null, steps });
    const failing = run([step([], { status: "error" }), step([], { status: "error" }), step([])]);
    const explained = run([step([], { status: "error", error: "已有原因" })]);
    const [first, second] = withFallbackErrors([failing, explained], ["older", "从输出得到", "newer"]);
    expect(first!.steps.map((s) => s.error)).toEqual(["", "从输出得到", ""]);
    expect(second!.steps.map((s) => s.error)).toEqual(["已有原因"]);
    expect(withFallbackErrors([failing], [""])[0]).toBe(failing);
  });
});
