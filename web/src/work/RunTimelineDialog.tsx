import { ChevronRight, Loader2 } from "lucide-react";
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { copyText } from "../shared/clipboard";
import { Button } from "../shared/Button";
import { cn } from "../shared/cn";
import { Dialog, DialogContent, DialogHeader } from "../shared/Dialog";
import { SpacedListItems } from "../shared/SpacedListItems";
import { ROW_INDEX, useWindowedRows } from "../shared/useWindowedRows";
import { backendOf } from "./labels";
import { eventsOf, runStatusLabel, text, type RunRecord, type WorkEvent } from "./runEvents";
import { clockTimeOfSeconds, parseServerTime } from "./timeFormat";
import { copiedText, durationText, mergeBySeq, rowChip, rowDetail, rowSummary, seqOf, timelineRows, withLiveEvents, type ChipTone } from "./timelineRows";

const PAGE = 200;
const POLL_MS = 1_500;
const RETRY_MS = 3_000;
const EDGE_PX = 48;
const COPIED_MS = 1_500;
/** A closed row's height before it is measured. */
const ROW_PX = 29;

const TONES: Record<ChipTone, string> = {
  success: "bg-ok text-bg-elev",
  error: "bg-err/15 text-err",
  muted: "bg-bg-sunk text-ink-4",
  accent: "bg-accent-soft text-accent",
  warning: "bg-warn/15 text-warn",
  blue: "bg-accent-soft text-accent-ink",
  neutral: "bg-bg-sunk text-ink-2",
};

function runDuration(run: RunRecord, now: number): string {
  const start = parseServerTime(text(run.started_at));
  if (start === null) return "";
  if (run.status === "running") return durationText((now - start) / 1000);
  const end = parseServerTime(text(run.finished_at));
  return end === null ? "" : durationText((end - start) / 1000);
}

interface RowProps {
  event: WorkEvent;
  index: number;
  open: boolean;
  onToggle: () => void;
  measure: (row: HTMLElement | null) => void;
}

function Row({ event, index, open, onToggle, measure }: RowProps) {
  const chip = rowChip(event);
  const summary = rowSummary(event);
  const detail = rowDetail(event);
  return (
    <li ref={measure} {...{ [ROW_INDEX]: index }} className="border-b border-border-hairline px-4 py-1.5 text-[12px]" data-seq={seqOf(event)}>
      <div className="flex items-center gap-2">
        <span className={cn("shrink-0 rounded-xs px-1.5 font-mono text-[10px]", TONES[chip.tone])}>{chip.label}</span>
        {detail ? (
          <button type="button" aria-label={open ? "收起" : "展开"} aria-expanded={open} onClick={onToggle}>
            <ChevronRight aria-hidden size={12} className={cn("transition-transform", open && "rotate-90")} />
          </button>
        ) : (
          <span className="w-3" />
        )}
        <span className={cn("min-w-0 flex-1 truncate", summary === "(empty)" ? "text-ink-4" : "text-ink-2")}>{summary}</span>
        <span className="font-mono text-[10px] text-ink-4">#{seqOf(event)}</span>
        <span className="font-mono text-[10px] text-ink-4">{clockTimeOfSeconds(event.ts)}</span>
      </div>
      {open && detail && (
        <pre className="mt-1 max-h-[300px] overflow-auto whitespace-pre-wrap rounded-sm bg-bg-sunk p-2 font-mono text-[11px]">
          {event.type === "work_codex_file_change"
            ? detail.split("\n").map((line, i) => (
                <div key={i} className={cn(line.startsWith("+") && !line.startsWith("+++") && "text-ok", line.startsWith("-") && !line.startsWith("---") && "text-err")}>
                  {line}
                </div>
              ))
            : detail}
        </pre>
      )}
    </li>
  );
}

export interface RunTimelineDialogProps {
  run: RunRecord;
  liveEvents?: readonly WorkEvent[];
  onClose: () => void;
}

/** Every stored event of a run, paged, refreshed while it runs, with the page's live events added. */
export function RunTimelineDialog({ run: given, liveEvents = [], onClose }: RunTimelineDialogProps) {
  const [events, setEvents] = useState<WorkEvent[]>([]);
  const [total, setTotal] = useState<number | null>(null);
  const [run, setRun] = useState<RunRecord>(given);
  const [loading, setLoading] = useState(true);
  const [failure, setFailure] = useState("");
  const [loadingMore, setLoadingMore] = useState(false);
  const [newestFirst, setNewestFirst] = useState(true);
  const [copied, setCopied] = useState(false);
  const [openRows, setOpenRows] = useState<ReadonlySet<number>>(new Set());
  const list = useRef<HTMLOListElement>(null);
  const first = useRef<HTMLLIElement>(null);
  const atEdge = useRef(true);

  useEffect(() => {
    let active = true;
    let timer = 0;
    let first = true;
    setEvents([]);
    setTotal(null);
    const load = async () => {
      let delay = POLL_MS;
      let running = true;
      try {
        const answer = await apiClient.work.listRunEvents(given.id, PAGE);
        if (!active) return;
        const body = isRecord(answer) ? answer : {};
        const page = eventsOf(body.events);
        setEvents((old) => (first ? mergeBySeq([], page) : mergeBySeq(old, page)));
        setTotal(typeof body.total === "number" ? body.total : null);
        if (isRecord(body.run) && typeof body.run.id === "string") {
          setRun(body.run as RunRecord);
          running = body.run.status === "running";
        } else {
          running = given.status === "running";
        }
        first = false;
        setFailure("");
      } catch (error) {
        if (!active) return;
        if (first) setFailure(error instanceof Error ? error.message : String(error));
        delay = RETRY_MS;
        running = given.status === "running";
      } finally {
        if (active) setLoading(false);
      }
      if (active && running) timer = window.setTimeout(() => void load(), delay);
    };
    setLoading(true);
    void load();
    return () => {
      active = false;
      window.clearTimeout(timer);
    };
  }, [given.id]);

  const all = withLiveEvents(events, liveEvents);
  const rows = timelineRows(all, newestFirst);
  const shownTotal = total ?? rows.length;
  const windowed = useWindowedRows({
    count: rows.length,
    scroller: list,
    estimate: ROW_PX,
    start: first,
    getKey: (index) => {
      const event = rows[index];
      return event ? seqOf(event) : index;
    },
  });

  useLayoutEffect(() => {
    const box = list.current;
    if (!box || !atEdge.current) return;
    if (newestFirst) box.scrollTop = 0;
    else if (rows.length > 0) windowed.virtualizer.scrollToIndex(rows.length - 1, { align: "end" });
    // The rows' measurements are not among the causes: only new rows or a new order move the view.
  }, [rows.length, newestFirst]);

  const toggleRow = (seq: number) =>
    setOpenRows((now) => {
      const next = new Set(now);
      if (!next.delete(seq)) next.add(seq);
      return next;
    });

  const onScroll = () => {
    const box = list.current;
    if (!box) return;
    atEdge.current = newestFirst ? box.scrollTop <= EDGE_PX : box.scrollHeight - box.scrollTop - box.clientHeight <= EDGE_PX;
  };

  const loadEarlier = async () => {
    setLoadingMore(true);
    try {
      const answer = await apiClient.work.listRunEvents(given.id, PAGE, events.length);
      setEvents((old) => mergeBySeq(old, eventsOf(isRecord(answer) ? answer.events : [])));
    } catch {
      // The button stays for another try.
    } finally {
      setLoadingMore(false);
    }
  };

  const copy = async () => {
    try {
      if (!(await copyText(copiedText(rows)))) return;
      setCopied(true);
      window.setTimeout(() => setCopied(false), COPIED_MS);
    } catch {
      // Nothing to tell: the list is still there to copy again.
    }
  };

  const status = text(run.status);
  const tools = all.filter((e) => e.type === "work_codex_item").length;
  const files = new Set(all.filter((e) => e.type === "work_codex_file_change").map((e) => text(e.path) || "file")).size;
  const errors = all.filter((e) => e.type === "work_codex_error").length;
  const more = total !== null && events.length < total && (
    <li className="px-4 py-2 text-center">
      <Button size="sm" variant="ghost" disabled={loadingMore} onClick={() => void loadEarlier()}>
        {loadingMore ? "正在加载…" : "加载更早事件"}
      </Button>
    </li>
  );
  const chips = [
    runStatusLabel(status),
    backendOf(text(run.backend)).label,
    text(run.model),
    typeof run.revision_number === "number" ? `V${run.revision_number}` : "",
    runDuration(run, Date.now()),
    `${tools} 次工具`,
    `${shownTotal} 个事件`,
    files > 0 ? `${files} 文件` : "",
  ].filter(Boolean);

  return (
    <Dialog open onOpenChange={(next) => !next && onClose()}>
      <DialogContent aria-describedby={undefined} className="h-[86vh] max-w-[920px]">
        <DialogHeader title="执行时间线" />
        <div className="flex flex-wrap items-center gap-1.5 border-b border-border-hairline px-4 py-2 text-[11px]" data-timeline-chips>
          {chips.map((chip) => (
            <span key={chip} className="rounded-xs bg-bg-sunk px-1.5 py-0.5 text-ink-2">
              {chip}
            </span>
          ))}
          {errors > 0 && <span className="rounded-xs bg-err/15 px-1.5 py-0.5 text-err">{errors} 错误</span>}
          {status === "running" && (
            <span className="inline-flex items-center gap-1 text-accent">
              <Loader2 aria-hidden size={11} className="animate-spin" />
              实时
            </span>
          )}
          <span className="flex-1" />
          <Button size="sm" variant="ghost" title={newestFirst ? "切换为时间顺序" : "切换为最新在前"} onClick={() => setNewestFirst(!newestFirst)}>
            {newestFirst ? "最新在前" : "时间顺序"}
          </Button>
          <Button size="sm" variant="ghost" onClick={() => void copy()}>
            {copied ? "已复制" : total !== null && events.length < total ? "复制已加载" : "复制"}
          </Button>
        </div>
        {text(run.thread_id) && <div className="px-4 py-1 font-mono text-[10px] text-ink-4">{text(run.thread_id)}</div>}
        <ol ref={list} onScroll={onScroll} className="min-h-0 flex-1 overflow-y-auto" data-timeline>
          {!newestFirst && more}
          <SpacedListItems windowed={windowed} start={first}>
            {(index) => {
              const event = rows[index];
              if (!event) return null;
              const seq = seqOf(event);
              return <Row event={event} index={index} open={openRows.has(seq)} onToggle={() => toggleRow(seq)} measure={windowed.virtualizer.measureElement} />;
            }}
          </SpacedListItems>
          {newestFirst && more}
          {rows.length === 0 && (
            <li className="px-4 py-8 text-center text-[12px] text-ink-4">
              {failure && events.length === 0
                ? `加载失败：${failure}`
                : loading
                  ? "加载事件…"
                  : status === "running"
                    ? "等待事件…"
                    : "没有可展示的事件"}
            </li>
          )}
        </ol>
      </DialogContent>
    </Dialog>
  );
}
