// The panel of how the agent worked in the open conversation: the overview of the
// whole conversation, then each run with its phases or its model steps.

import { AnimatePresence, motion, useReducedMotion } from "motion/react";
import { RefreshCw, X } from "lucide-react";
import { useMemo, useRef } from "react";
import { cn } from "../../shared/cn";
import { withFallbackErrors } from "./fallbackErrors";
import { TraceOverview } from "./TraceOverview";
import { TraceRuns } from "./TraceRuns";
import { useDismiss } from "./useDismiss";
import { useSessionTrace } from "./useSessionTrace";

export interface SessionTracePanelProps {
  open: boolean;
  threadId: string | null;
  running: boolean;
  /** Per answer of the conversation, oldest first: the output of its last failed step, or "". */
  fallbackErrors: readonly string[];
  onClose(): void;
}

function Skeleton() {
  return (
    <div className="space-y-2 px-3" role="status" aria-label="正在加载任务过程">
      {[0, 1, 2].map((row) => (
        <div key={row} className="h-8 animate-pulse rounded-md bg-bg-sunk motion-reduce:animate-none" />
      ))}
    </div>
  );
}

export function SessionTracePanel({ open, threadId, running, fallbackErrors, onClose }: SessionTracePanelProps) {
  const state = useSessionTrace(open, threadId, running);
  const panel = useRef<HTMLElement>(null);
  const reduceMotion = useReducedMotion();
  useDismiss(panel, open, onClose);
  const runs = useMemo(() => withFallbackErrors(state.trace?.runs ?? [], fallbackErrors), [state.trace, fallbackErrors]);
  const trace = state.trace;

  return (
    <AnimatePresence>
      {open && (
        <motion.aside
          ref={panel}
          aria-label="任务过程面板"
          className="flex w-[340px] shrink-0 flex-col border-l border-border-hairline bg-bg"
          initial={reduceMotion ? false : { opacity: 0, x: 16 }}
          animate={{ opacity: 1, x: 0 }}
          exit={reduceMotion ? { opacity: 0, transition: { duration: 0 } } : { opacity: 0, x: 16 }}
          transition={{ duration: 0.18 }}
        >
          <header className="flex h-11 shrink-0 items-center gap-2 px-3">
            <h2 className="text-[13px] font-medium text-ink-2">任务过程</h2>
            {running && (
              <span className="flex items-center gap-1 text-[11.5px] text-warn">
                <span className="h-1.5 w-1.5 animate-pulse rounded-full bg-warn motion-reduce:animate-none" />
                正在运行
              </span>
            )}
            {trace && <span className="text-[12px] text-ink-4">{trace.summary?.turns ?? trace.runs.length} 轮任务</span>}
            <button
              type="button"
              aria-label="刷新任务过程"
              title="刷新任务过程"
              className="ml-auto rounded-xs p-1 text-ink-4 hover:bg-bg-hover"
              onClick={state.refresh}
            >
              <RefreshCw size={14} className={cn(state.refreshing && "animate-spin motion-reduce:animate-none")} />
            </button>
            <button type="button" aria-label="关闭任务过程" title="关闭任务过程" className="rounded-xs p-1 text-ink-4 hover:bg-bg-hover" onClick={onClose}>
              <X size={14} />
            </button>
          </header>
          <div className="min-h-0 flex-1 overflow-y-auto pb-3">
            {state.error !== "" && (
              <p role="alert" className="mx-3 mb-2 rounded-md bg-bg-sunk px-2 py-1.5 text-[12px] text-err">
                {state.error}
              </p>
            )}
            {trace === null ? (
              state.error === "" && <Skeleton />
            ) : (
              <>
                <TraceOverview trace={trace} />
                {runs.length === 0 ? (
                  <p className="px-3 text-[12.5px] text-ink-4">本会话还没有任务记录</p>
                ) : (
                  <TraceRuns runs={runs} view={state.view} expanded={state.expanded} onToggleRun={state.toggleRun} onView={state.setView} />
                )}
              </>
            )}
          </div>
        </motion.aside>
      )}
    </AnimatePresence>
  );
}
