import { RefreshCw } from "lucide-react";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { ListStates, LoadingLine } from "../../shared/ListStates";
import { timeText } from "../timeText";
import { elapsedText, type Run, type Task } from "./scheduleModel";
import { StatusPill } from "./StatusPill";
import type { LiveRun } from "./useLiveRun";

export interface RunSectionProps {
  task: Task;
  /** Null until this section's first answer. */
  runs: Run[] | null;
  /** The last failed load's error text. */
  error: string;
  loading: boolean;
  live: LiveRun | null;
  onRefresh: () => void;
  onClose: () => void;
  onOpenRun: (run: Run) => void;
}

function LiveBox({ live }: { live: LiveRun }) {
  return (
    <div data-live-run className="rounded-lg border border-amber-300 bg-amber-50/40 p-3 dark:border-amber-900 dark:bg-amber-950/20">
      <div className="flex items-center gap-2 text-[12px] text-ink-2">
        <StatusPill status={live.status} />
        <span key={live.activity} data-live-activity className="animate-[slide-in-up_0.2s_ease-out]">
          {live.activity}
        </span>
        <span aria-hidden className="ml-auto h-2 w-2 animate-pulse rounded-full bg-amber-500" />
      </div>
      <pre data-live-output className="mt-2 max-h-[288px] overflow-auto whitespace-pre-wrap font-mono text-[12px] text-ink">
        {live.text || "等待输出…"}
      </pre>
    </div>
  );
}

/** The run records of one task, with its live run first. */
export function RunSection({ task, runs, error, loading, live, onRefresh, onClose, onOpenRun }: RunSectionProps) {
  const ownLive = live?.taskId === task.id ? live : null;
  return (
    <section data-run-section={task.id} className="flex animate-[rise-in_0.2s_ease-out] flex-col gap-3 rounded-lg border border-border bg-bg-elev p-4">
      <div className="flex items-center gap-2">
        <h2 className="flex-1 text-[14px] font-semibold text-ink">执行记录 · {task.name}</h2>
        <Button size="sm" onClick={onRefresh} disabled={loading || live !== null}>
          <RefreshCw aria-hidden size={12} className={cn(loading && "animate-spin")} />
          {loading ? "刷新中" : "刷新"}
        </Button>
        <Button size="sm" variant="ghost" onClick={onClose}>
          收起
        </Button>
      </div>
      {ownLive && <LiveBox live={ownLive} />}
      <ListStates
        list={runs}
        error={error}
        loading={<LoadingLine className="py-4 text-center text-[12px]" />}
        failed={
          <p role="alert" className="py-4 text-center text-[12px] text-err">
            {error}
          </p>
        }
        empty={!ownLive && <p className="py-4 text-center text-[12px] text-ink-4">暂无执行记录</p>}
      >
        {(list) => (
          <ul className="divide-y divide-border-hairline">
            {list.map((run) => (
              <li key={run.id}>
                <button type="button" data-run={run.id} onClick={() => onOpenRun(run)} className="ui-interactive flex w-full items-center gap-3 px-1 py-2 text-left text-[12px] hover:bg-bg-hover">
                  <StatusPill status={run.status} />
                  <span className="shrink-0 text-ink-3">{timeText(run.started_at)}</span>
                  <span className="min-w-0 flex-1 truncate text-ink-2">{run.summary}</span>
                  {run.model && <span className="shrink-0 text-ink-4">{run.model}</span>}
                  {run.elapsed_ms !== undefined && <span className="shrink-0 text-ink-4">{elapsedText(run.elapsed_ms)}</span>}
                </button>
              </li>
            ))}
          </ul>
        )}
      </ListStates>
    </section>
  );
}
