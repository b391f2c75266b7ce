import { describe, expect, it } from "vitest";
import { copiedText, durationText, mergeBySeq, rowChip, timelineRows, withLiveEvents } from "./timelineRows";
import type { WorkEvent } from "./runEvents";

const e = (type: string, fields: Record<string, unknown> = {}): WorkEvent => ({ type: `work_codex_${type}`, ...fields });

describe("timeline chips", () => {
  it.each([
    [e("item", { command: "ls" }), "exec", "blue"],
    [e("item", { item_type: "mcpToolCallWithALongName" }), "mcpToolCallWithA…", "neutral"],
    [e("item", { item_type: "exactlyEighteen18" }), "exactlyEighteen18", "neutral"],
    [e("item", { item_type: "BashRun" }), "BashRun", "blue"],
    [e("item", {}), "tool", "neutral"],
    [e("file_change", { kind: "delete" }), "delete", "success"],
    [e("mystery"), "event", "muted"],
  ])("%j: %j (%s)", (event, label, tone) => expect(rowChip(event)).toEqual({ label, tone }));
});

describe("merging stored and live events", () => {
  const stored = [e("start", { seq: 1, ts: 10, backend: "codex" }), e("text", { seq: 2, ts: 11, content: "a" })];
  it("a live event already stored is listed once; new ones follow the highest seq", () => {
    const live = [e("start", { ts: 10, backend: "codex" }), e("status", { ts: 12, status: "s" }), { type: "stream_end" }];
    expect(withLiveEvents(stored, live).map((x) => [x.type, x.seq])).toEqual([
      ["work_codex_start", 1],
      ["work_codex_text", 2],
      ["work_codex_status", 3],
    ]);
  });
  it("pages merge by seq and stay ordered", () => {
    expect(mergeBySeq(stored, [e("raw", { seq: 0 }), e("text", { seq: 2, content: "b" })]).map((x) => x.seq)).toEqual([0, 1, 2]);
  });
  it("rows are newest first by default; the copy lists one line per row", () => {
    const rows = timelineRows([...stored, e("text", { seq: 3, content: "c\nmore" })], true);
    expect(copiedText(rows)).toBe("#2 [Agent] ac\n#1 [start] codex");
    expect(timelineRows(stored, false).map((x) => x.seq)).toEqual([1, 2]);
  });
});

it.each([
  [59.9, "59s"],
  [60, "1m0s"],
  [125, "2m5s"],
  [-1, ""],
  [null, ""],
])("duration of %j is %j", (seconds, shown) => expect(durationText(seconds)).toBe(shown));
