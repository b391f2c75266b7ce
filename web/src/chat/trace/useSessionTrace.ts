// Loads a conversation's trace while the panel is open: at once on opening, every
// 800 ms after the last load while a run goes on, once more when it ends, and on
// demand. Answers for an older request or another conversation are dropped.

import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../api";
import { traceOf, type Trace } from "./traceRecord";

export const POLL_PAUSE_MS = 800;
const LOAD_FAILED = "任务过程加载失败";

export type TraceView = "plain" | "technical";

export interface SessionTrace {
  trace: Trace | null;
  refreshing: boolean;
  error: string;
  expanded: ReadonlySet<string>;
  view: TraceView;
  refresh(): void;
  toggleRun(runId: string): void;
  setView(view: TraceView): void;
}

export function useSessionTrace(open: boolean, threadId: string | null, running: boolean): SessionTrace {
  const [trace, setTrace] = useState<Trace | null>(null);
  const [refreshing, setRefreshing] = useState(false);
  const [error, setError] = useState("");
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set());
  const [view, setView] = useState<TraceView>("plain");
  const [loadsDone, setLoadsDone] = useState(0);
  const sequence = useRef(0);

  const load = useCallback(
    async (spinner: boolean) => {
      if (threadId === null) return;
      const mine = ++sequence.current;
      if (spinner) setRefreshing(true);
      try {
        const next = traceOf(await apiClient.getThreadTrace(threadId));
        if (mine !== sequence.current) return;
        setTrace(next);
        setError("");
        const newest = next.runs.at(-1);
        setExpanded((shown) => (shown.size === 0 && newest ? new Set([newest.runId]) : shown));
      } catch (failure) {
        if (mine !== sequence.current) return;
        setError(failure instanceof Error && failure.message !== "" ? failure.message : LOAD_FAILED);
      }
      setRefreshing(false);
      setLoadsDone((count) => count + 1);
    },
    [threadId],
  );

  useEffect(() => {
    sequence.current += 1;
    setTrace(null);
    setError("");
    setRefreshing(false);
    setLoadsDone(0);
    setExpanded(new Set());
    setView("plain");
    if (open) void load(true);
  }, [open, load]);

  useEffect(() => {
    if (!open || !running || loadsDone === 0) return;
    const timer = setTimeout(() => void load(false), POLL_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [open, running, loadsDone, load]);

  const wasRunning = useRef(running);
  useEffect(() => {
    if (open && wasRunning.current && !running) void load(false);
    wasRunning.current = running;
  }, [open, running, load]);

  const toggleRun = useCallback((runId: string) => {
    setExpanded((shown) => {
      const next = new Set(shown);
      if (!next.delete(runId)) next.add(runId);
      return next;
    });
  }, []);

  return { trace, refreshing, error, expanded, view, refresh: () => void load(true), toggleRun, setView };
}
