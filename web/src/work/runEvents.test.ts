import { describe, expect, it } from "vitest";
import { patchStats } from "../shared/patchStats";
import { cardFileChanges, cardSummary, deriveRunStatus, fileGroups, visibleEvents, type WorkEvent } from "./runEvents";

const e = (type: string, fields: Record<string, unknown> = {}): WorkEvent => ({ type: `work_codex_${type}`, ...fields });

describe("summaries", () => {
  it.each([
    [e("text", { content: "  你好 " }), "你好"],
    [e("text", { content: "  " }), "消息"],
    [e("item", { phase: "started", command: "ls", title: "t" }), "开始 · ls"],
    [e("item", { phase: "completed", title: "读取" }), "完成 · 读取"],
    [e("item", { item_type: "webSearch" }), "webSearch"],
    [e("item", {}), "工具"],
    [e("file_change", { kind: "add", path: "a.ts" }), "新建 a.ts"],
    [e("file_change", { kind: "delete", path: "a.ts" }), "删除 a.ts"],
    [e("file_change", { kind: "rename" }), "修改 文件"],
    [e("error", { msg: " 坏了 " }), "坏了"],
    [e("error"), "执行错误"],
    [e("status"), "状态更新"],
    [e("done"), "执行结束 · success"],
    [e("revision", { revision_number: 3 }), "版本 V3"],
    [e("start"), "启动 · agent"],
    [e("approval", { method: "exec" }), "审批 · exec"],
    [e("mystery"), "mystery"],
  ])("%j reads %j", (event, summary) => expect(cardSummary(event)).toBe(summary));
});

describe("visible events", () => {
  it("drops the hidden kinds and file-change items, and merges consecutive texts", () => {
    const events = [
      e("run_started"), e("delta"), e("item_delta"), e("raw"), { type: "stream_end" },
      e("item", { item_type: "fileChange" }),
      e("text", { content: "一" }), e("delta"), e("text", { content: "二" }),
      e("status", { status: "s" }), e("text", { content: "三" }),
    ];
    expect(visibleEvents(events).map(cardSummary)).toEqual(["一二", "s", "三"]);
  });
});

describe("derived run status", () => {
  const running = { id: "r", status: "running" };
  it.each([
    ["live", running, [e("done", { status: "success" })], true, "running"],
    ["last done says error", running, [e("done", { status: "success" }), e("done", { status: "error" })], false, "failed"],
    ["done failed", running, [e("done", { status: "failed" })], false, "failed"],
    ["done cancelled", running, [e("done", { status: "cancelled" })], false, "cancelled"],
    ["done without status", running, [e("done")], false, "done"],
    ["an unretried error while the record runs", running, [e("error", { retry: false })], false, "failed"],
    ["only retried errors", running, [e("error", { retry: true })], false, "running"],
    ["an error on a finished record", { id: "r", status: "cancelled" }, [e("error")], false, "cancelled"],
    ["nothing known", null, [], false, "unknown"],
  ])("%s", (_name, run, events, live, status) => expect(deriveRunStatus(run, events, live)).toBe(status));
});

describe("file changes", () => {
  const events = [
    e("file_change", { path: "a.ts", diff: "+1" }),
    e("file_change", { path: "b.ts", diff: "+b" }),
    e("file_change", { path: "a.ts", diff: "+2" }),
    e("file_change", {}),
  ];
  it.each([
    ["codex-appserver: each path's last change", "codex-appserver", [["a.ts", ["+2"]], ["b.ts", ["+b"]], ["file", [""]]]],
    ["claude-cli: every change", "claude-cli", [["a.ts", ["+1", "+2"]], ["b.ts", ["+b"]], ["file", [""]]]],
  ])("%s", (_name, backend, groups) => {
    expect(fileGroups(events, backend).map((g) => [g.path, g.changes.map((c) => c.diff)])).toEqual(groups);
  });
  it("a card lists each path once with its last change", () => {
    expect(cardFileChanges(events).map((c) => [c.path, c.diff])).toEqual([["a.ts", "+2"], ["b.ts", "+b"], ["file", ""]]);
  });
  it.each([
    ["header lines count neither way", "--- a/f\n+++ b/f\n@@ -1 +1 @@\n-old\n+new\n+more\n context", { add: 2, del: 1 }],
    ["nothing changed", "--- a/f\n+++ b/f", null],
  ])("diff counts: %s", (_name, diff, counts) => expect(patchStats(diff)).toEqual(counts));
});
