import { ChevronRight } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { cn } from "../shared/cn";
import { Dialog, DialogContent, DialogHeader } from "../shared/Dialog";
import { ErrorBoundary } from "../shared/ErrorBoundary";
import { patchStats } from "../shared/patchStats";
import { SpacedListItems } from "../shared/SpacedListItems";
import { ROW_INDEX, useWindowedRows } from "../shared/useWindowedRows";
import { AgentMarkdown } from "./AgentMarkdown";
import { backendOf } from "./labels";
import { eventsOf, fileGroups, text, type FileGroup, type RunRecord, type WorkEvent } from "./runEvents";
import { closeOpenFence, diffLineKind, finalAnswer, HIGHLIGHT_LIMIT, usageFigures, type DiffLineKind } from "./runFiles";

const LINE_TONES: Record<DiffLineKind, string> = {
  meta: "text-ink-4",
  add: "bg-ok/10 text-ok",
  del: "bg-err/10 text-err",
  context: "text-ink-2",
};

const statsOf = (diffs: readonly string[]) =>
  diffs.reduce(
    (sum, diff) => {
      const stats = patchStats(diff);
      return stats ? { add: sum.add + stats.add, del: sum.del + stats.del } : sum;
    },
    { add: 0, del: 0 },
  );

function Diff({ diff }: { diff: string }) {
  if (diff === "") return <p className="px-3 py-2 text-[11px] text-ink-4">（无补丁内容）</p>;
  return (
    <pre className="overflow-x-auto bg-bg-sunk py-1 font-mono text-[11px]" data-diff>
      {diff.split("\n").map((line, i) => (
        <div key={i} className={cn("px-3", LINE_TONES[diffLineKind(line)])}>
          {line || " "}
        </div>
      ))}
    </pre>
  );
}

/** A closed entry's height before it is measured. */
const ENTRY_PX = 35;

interface FileEntryProps {
  group: FileGroup;
  index: number;
  open: boolean;
  onToggle: () => void;
  measure: (entry: HTMLElement | null) => void;
}

function FileEntry({ group, index, open, onToggle, measure }: FileEntryProps) {
  const stats = statsOf(group.changes.map((c) => c.diff));
  return (
    <li ref={measure} {...{ [ROW_INDEX]: index }} className="border-b border-border-hairline last:border-b-0" data-file={group.path}>
      <button type="button" aria-expanded={open} className="flex w-full items-center gap-2 px-3 py-2 text-left text-[12px] hover:bg-bg-hover" onClick={onToggle}>
        <ChevronRight aria-hidden size={12} className={cn("shrink-0 transition-transform", open && "rotate-90")} />
        <span className="min-w-0 flex-1 truncate font-mono">{group.path}</span>
        <span className="text-ok">+{stats.add}</span>
        <span className="text-err">-{stats.del}</span>
      </button>
      {open &&
        group.changes.map((change, i) => (
          <div key={i}>
            {group.changes.length > 1 && <div className="px-3 py-1 text-[11px] text-ink-3">变更 {i + 1}</div>}
            <Diff diff={change.diff} />
          </div>
        ))}
    </li>
  );
}

function Answer({ answer }: { answer: string }) {
  const shown = closeOpenFence(answer);
  return (
    <ErrorBoundary
      logPrefix="[RunFileChangesDialog] markdown 渲染异常:"
      resetKey={shown}
      fallback={() => <pre className="whitespace-pre-wrap font-mono text-[12px] text-ink-2">{answer}</pre>}
    >
      <AgentMarkdown text={shown} highlight={shown.length <= HIGHLIGHT_LIMIT} />
    </ErrorBoundary>
  );
}

interface FileListProps {
  groups: readonly FileGroup[];
  scroller: RefObject<HTMLElement>;
  openPath: string;
  onToggle: (path: string) => void;
}

/** The changed files below the answer, of which only those in view are drawn. */
function FileList({ groups, scroller, openPath, onToggle }: FileListProps) {
  const first = useRef<HTMLLIElement>(null);
  const windowed = useWindowedRows({
    count: groups.length,
    scroller,
    estimate: ENTRY_PX,
    overscan: 4,
    start: first,
    getKey: useCallback((index: number) => groups[index]?.path ?? index, [groups]),
  });
  return (
    <ul className="rounded-md border border-border">
      <SpacedListItems windowed={windowed} start={first}>
        {(index) => {
          const group = groups[index];
          return (
            group && <FileEntry group={group} index={index} open={openPath === group.path} onToggle={() => onToggle(group.path)} measure={windowed.virtualizer.measureElement} />
          );
        }}
      </SpacedListItems>
    </ul>
  );
}

type Loaded = { state: "loading" } | { state: "failed"; message: string } | { state: "ready"; events: WorkEvent[] };

/** What a finished run changed: its final answer, usage, and every changed file with its diffs. */
export function RunFileChangesDialog({ run, onClose }: { run: RunRecord; onClose: () => void }) {
  const [loaded, setLoaded] = useState<Loaded>({ state: "loading" });
  const [openPath, setOpenPath] = useState("");
  const body = useRef<HTMLDivElement>(null);

  useEffect(() => {
    let current = true;
    setLoaded({ state: "loading" });
    apiClient.work.listRunEvents(run.id).then(
      (answer) => current && setLoaded({ state: "ready", events: eventsOf(isRecord(answer) ? answer.events : []) }),
      (error: unknown) => current && setLoaded({ state: "failed", message: error instanceof Error ? error.message : String(error) }),
    );
    return () => {
      current = false;
    };
  }, [run.id]);

  const events = loaded.state === "ready" ? loaded.events : [];
  const groups = fileGroups(events, text(run.backend));
  const answer = finalAnswer(events);
  const total = statsOf(groups.flatMap((g) => g.changes.map((c) => c.diff)));
  const figures = usageFigures(text(run.usage_json));
  const version = typeof run.revision_number === "number" ? `V${run.revision_number}` : "";

  return (
    <Dialog open onOpenChange={(next) => !next && onClose()}>
      <DialogContent aria-describedby={undefined} className="h-[86vh] max-w-[1000px]">
        <DialogHeader title="文件改动" />
        <div className="flex flex-wrap items-center gap-2 border-b border-border-hairline px-5 py-2 text-[12px] text-ink-3" data-files-header>
          {version && <span>{version}</span>}
          <span>本次 {groups.length} 个文件</span>
          <span className="text-ok">+{total.add}</span>
          <span className="text-err">-{total.del}</span>
          <span>{backendOf(text(run.backend)).label}</span>
          {text(run.model) && <span>{text(run.model)}</span>}
        </div>
        <div ref={body} className="min-h-0 flex-1 overflow-y-auto px-5 py-3">
          {loaded.state === "loading" && <p className="text-[12px] text-ink-4">加载文件改动…</p>}
          {loaded.state === "failed" && <p className="text-[12px] text-err">加载失败：{loaded.message}</p>}
          {loaded.state === "ready" && (
            <div className="flex flex-col gap-3">
              {figures.length > 0 && (
                <dl className="flex flex-wrap gap-3 text-[11px]" data-usage>
                  {figures.map(([label, value]) => (
                    <div key={label} className="flex gap-1">
                      <dt className="text-ink-4">{label}</dt>
                      <dd className="text-ink-2">{value}</dd>
                    </div>
                  ))}
                </dl>
              )}
              {answer && (
                <div data-final-answer>
                  <Answer answer={answer} />
                </div>
              )}
              {groups.length > 0 && (
                <section className="flex flex-col gap-1.5">
                  <h3 className="text-[13px] font-semibold text-ink">本次改动文件</h3>
                  <FileList groups={groups} scroller={body} openPath={openPath} onToggle={(path) => setOpenPath(openPath === path ? "" : path)} />
                </section>
              )}
              {!answer && groups.length === 0 && <p className="text-[12px] text-ink-4">本次执行没有可展示内容</p>}
            </div>
          )}
        </div>
      </DialogContent>
    </Dialog>
  );
}
