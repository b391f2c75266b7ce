import { RefreshCw } from "lucide-react";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import type { RunRecord, WorkEvent } from "../runEvents";
import { RunCard } from "./RunCard";
import { isWorkBackend } from "./runRequest";
import { useDelayedFlag } from "./useDelayedFlag";
import type { ActivityItem } from "./useRequirementRuns";

const LOADING_TEXT_DELAY_MS = 180;

export interface ActivitySectionProps {
  items: readonly ActivityItem[];
  live: boolean;
  liveRun: RunRecord | null;
  liveEvents: readonly WorkEvent[];
  liveVersion: number | null;
  backend: string;
  loading: boolean;
  error: string;
  onRefresh: () => void;
  onTimeline: (run: RunRecord, live: boolean) => void;
  onFiles: (run: RunRecord) => void;
}

/** "动态": the live run first, then the requirement's earlier runs. */
export function ActivitySection({ items, live, liveRun, liveEvents, liveVersion, backend, loading, error, onRefresh, onTimeline, onFiles }: ActivitySectionProps) {
  const others = items.filter((item) => !live || item.run.id !== liveRun?.id);
  const showLoading = useDelayedFlag(loading, LOADING_TEXT_DELAY_MS) && !live && others.length === 0;
  const count = live ? 1 + others.length : items.length;
  return (
    <section className="flex flex-col gap-2" data-activity>
      <div className="flex items-center gap-2">
        <h2 className="text-[13px] font-semibold text-ink">动态</h2>
        <span className="text-[12px] text-ink-3" data-activity-count>
          {count}
        </span>
        <Button size="icon" variant="ghost" aria-label="刷新动态" title="刷新动态" onClick={onRefresh}>
          <RefreshCw aria-hidden size={13} className={cn(loading && "animate-spin")} />
        </Button>
      </div>
      {error && <p className="text-[12px] text-err">{error}</p>}
      {showLoading && <p className="text-[12px] text-ink-4">加载执行记录…</p>}
      {live && (
        <RunCard
          run={liveRun}
          events={liveEvents}
          live
          backend={backend}
          version={liveVersion}
          onTimeline={liveRun ? () => onTimeline(liveRun, true) : undefined}
        />
      )}
      {others.map((item) => (
        <RunCard
          key={item.run.id}
          run={item.run}
          events={item.events}
          live={false}
          backend={backend}
          version={typeof item.run.revision_number === "number" ? item.run.revision_number : null}
          onTimeline={() => onTimeline(item.run, false)}
          onFiles={isWorkBackend(item.run.backend) ? () => onFiles(item.run) : undefined}
        />
      ))}
      {!live && others.length === 0 && !loading && <p className="text-[12px] text-ink-4">暂无执行记录</p>}
    </section>
  );
}
