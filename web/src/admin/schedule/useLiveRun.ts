import { useCallback, useEffect, useRef, useState } from "react";
import { streamScheduleRun } from "../../api";
import { isRecord, textOf } from "../recordFields";

export interface LiveRun {
  taskId: string;
  text: string;
  activity: string;
  status: string;
}

/** The live state after one event of a run stream. */
export function foldRunEvent(live: LiveRun, event: unknown): LiveRun {
  if (!isRecord(event)) return live;
  switch (event.type) {
    case "text":
      return { ...live, text: live.text + textOf(event.content), activity: "" };
    case "reasoning":
      return { ...live, activity: "思考中…" };
    case "tool_start":
      return { ...live, activity: `调用 ${textOf(event.name)}…` };
    case "tool_end":
      return { ...live, activity: "" };
    case "error":
      return { ...live, text: `${live.text}\n[错误] ${textOf(event.msg)}`, status: "error" };
    default:
      return live;
  }
}

export interface RunEnds {
  /** The run ended while it was still the live one. */
  ownEnd: (taskId: string) => void;
  /** Any end: the task list reloads. */
  anyEnd: () => void;
}

/** At most one run read at a time; starting one stops reading the one before. */
export function useLiveRun(ends: RunEnds): [LiveRun | null, (taskId: string) => void] {
  const [live, setLive] = useState<LiveRun | null>(null);
  const current = useRef<AbortController | null>(null);
  const endsRef = useRef(ends);
  endsRef.current = ends;
  useEffect(() => () => current.current?.abort(), []);

  const start = useCallback((taskId: string) => {
    current.current?.abort();
    const controller = new AbortController();
    current.current = controller;
    let state: LiveRun = { taskId, text: "", activity: "启动中…", status: "running" };
    setLive(state);
    const own = () => current.current === controller;
    streamScheduleRun(
      taskId,
      (event) => {
        if (!own()) return;
        state = foldRunEvent(state, event);
        setLive(state);
      },
      controller.signal,
    )
      .catch(() => undefined)
      .finally(() => {
        if (own()) {
          current.current = null;
          setLive(null);
          endsRef.current.ownEnd(taskId);
        }
        endsRef.current.anyEnd();
      });
  }, []);
  return [live, start];
}
