// A requirement's runs: the activity list, the run started from this page and its live events,
// polling while any work run is busy, stopping, and the record's reload.
import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient, streamWorkEvents } from "../../api";
import { isRecord } from "../../api/json";
import { workStore, type WorkProject, type WorkRequirement } from "../../stores/workStore";
import { actionError } from "../actionError";
import { eventsOf, type RunRecord, type WorkEvent } from "../runEvents";
import { isWorkBackend } from "./runRequest";
import { storeRequirement } from "./storeRequirement";

const POLL_MS = 1_500;
const RUN_LIMIT = 20;
const EVENT_LIMIT = 24;

export interface ActivityItem {
  run: RunRecord;
  events: WorkEvent[];
}

export interface RunStart {
  prompt: string;
  backend: string;
  providerId: string;
  model: string;
  resumeThreadId: string;
}

const runsOf = (value: unknown): RunRecord[] =>
  Array.isArray(value) ? value.filter((r): r is RunRecord => isRecord(r) && typeof r.id === "string") : [];

const itemsOf = (value: unknown): ActivityItem[] =>
  Array.isArray(value)
    ? value.flatMap((item) => (isRecord(item) && isRecord(item.run) && typeof item.run.id === "string" ? [{ run: item.run as RunRecord, events: eventsOf(item.events) }] : []))
    : [];

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** `afterRun` is called once each run started here has ended (the spec list is read again). */
export function useRequirementRuns(requirement: WorkRequirement, project: WorkProject, afterRun: () => void) {
  // Null until the first answer, so that no view calls the runs none before.
  const [runs, setRuns] = useState<RunRecord[] | null>(null);
  const [items, setItems] = useState<ActivityItem[]>([]);
  const [liveEvents, setLiveEvents] = useState<WorkEvent[]>([]);
  const [live, setLive] = useState(false);
  const [liveRunId, setLiveRunId] = useState("");
  const [liveVersion, setLiveVersion] = useState<number | null>(null);
  const [stopping, setStopping] = useState(false);
  const [error, setError] = useState("");
  const [activityError, setActivityError] = useState("");
  // The page loads its activity as it opens: loading from the first render on.
  const [activityLoading, setActivityLoading] = useState(true);

  const record = useRef(requirement);
  record.current = requirement;
  const stream = useRef<AbortController | null>(null);
  const liveRef = useRef({ live: false, runId: "" });
  liveRef.current = { live, runId: liveRunId };
  const activityCount = useRef(0);
  const activityShared = useRef<Promise<void> | null>(null);
  const id = requirement.id;

  const loadActivity = useCallback((): Promise<void> => {
    if (activityShared.current) return activityShared.current;
    const mine = ++activityCount.current;
    setActivityLoading(true);
    const load = (async () => {
      try {
        const answer = await apiClient.work.listActivities(id, RUN_LIMIT, EVENT_LIMIT);
        if (mine !== activityCount.current) return;
        const body = isRecord(answer) ? answer : {};
        setRuns(runsOf(body.runs));
        setItems(itemsOf(body.items));
        setActivityError("");
      } catch (failure) {
        if (mine === activityCount.current) setActivityError(`刷新动态失败：${messageOf(failure)}`);
      } finally {
        if (mine === activityCount.current) setActivityLoading(false);
        activityShared.current = null;
      }
    })();
    activityShared.current = load;
    return load;
  }, [id]);

  const reloadRuns = useCallback(async (): Promise<RunRecord[] | null> => {
    try {
      const list = runsOf(await apiClient.work.listRuns(id));
      setRuns(list);
      return list;
    } catch (failure) {
      setActivityError(`刷新执行日志失败：${messageOf(failure)}`);
      return null;
    }
  }, [id]);

  const reloadRecord = useCallback(async () => {
    try {
      const list = await apiClient.work.listRequirements(String(project.id));
      storeRequirement(Array.isArray(list) ? list.find((r) => isRecord(r) && r.id === id) : undefined);
    } catch {
      // The record stays as it was; the next refresh tries again.
    }
  }, [id, project.id]);

  const endLive = () => {
    setLive(false);
    setStopping(false);
    setLiveRunId("");
    setLiveVersion(null);
  };

  const busy = live || (runs ?? []).some((r) => r.status === "running" && isWorkBackend(r.backend));

  useEffect(() => {
    void loadActivity();
  }, [loadActivity]);

  useEffect(() => {
    if (!busy) return;
    let active = true;
    let timer = 0;
    const pass = async () => {
      const [list] = await Promise.all([reloadRuns(), reloadRecord()]);
      if (!active) return;
      const { live: isLive, runId } = liveRef.current;
      const tracked = list && (list.find((r) => r.id === runId) ?? list[0]);
      if (isLive && tracked && tracked.status !== "running") {
        stream.current?.abort();
        endLive();
      }
      timer = window.setTimeout(() => void pass(), POLL_MS);
    };
    timer = window.setTimeout(() => void pass(), POLL_MS);
    return () => {
      active = false;
      window.clearTimeout(timer);
    };
  }, [busy, reloadRuns, reloadRecord]);

  const start = async (request: RunStart) => {
    const controller = new AbortController();
    stream.current = controller;
    setLiveEvents([]);
    setError("");
    setLive(true);
    setStopping(false);
    setLiveRunId("");
    setLiveVersion(null);
    const current = record.current;
    workStore.upsertRequirement({ ...current, status: "running", ...(current.kind === "agent" ? { workflow_stage: "running" } : {}) });

    let finished = false;
    const finish = () => {
      if (finished) return;
      finished = true;
      endLive();
      void Promise.all([loadActivity(), reloadRecord()]);
    };
    try {
      await streamWorkEvents(
        {
          prompt: request.prompt,
          project_id: String(project.id),
          requirement_id: id,
          backend: request.backend,
          cwd: project.work_dir ?? "",
          provider_id: request.providerId,
          model: request.model.trim(),
          sandbox: "workspace-write",
          resume_thread_id: request.resumeThreadId,
        },
        (event) => {
          const parsed = eventsOf([event])[0];
          if (!parsed) return;
          setLiveEvents((list) => [...list, parsed]);
          if (parsed.type === "work_codex_run_started") {
            setLiveRunId(String(parsed.run_id ?? ""));
            void reloadRuns();
          } else if (parsed.type === "work_codex_revision" && typeof parsed.revision_number === "number") {
            setLiveVersion(parsed.revision_number);
          } else if (parsed.type === "stream_end") {
            finish();
          }
        },
        controller.signal,
      );
    } catch (failure) {
      if (!controller.signal.aborted) setError(actionError(failure, "执行失败"));
    } finally {
      if (stream.current === controller) stream.current = null;
      finish();
      afterRun();
      setLiveEvents([]);
    }
  };

  const stop = async () => {
    if (stopping) return;
    setStopping(true);
    const target = liveRunId || runs?.find((r) => r.status === "running" && isWorkBackend(r.backend))?.id;
    if (target) {
      try {
        await apiClient.work.cancelRun(target);
      } catch {
        // The stream's end or the next refresh shows whether the run stopped.
      }
    }
    stream.current?.abort();
    if (!liveRef.current.live) {
      setStopping(false);
      void Promise.all([loadActivity(), reloadRecord()]);
    }
  };

  return {
    runs,
    items,
    liveEvents,
    live,
    liveRunId,
    liveVersion,
    stopping,
    busy,
    error,
    setError,
    activityError,
    activityLoading,
    loadActivity,
    start,
    stop,
  };
}
