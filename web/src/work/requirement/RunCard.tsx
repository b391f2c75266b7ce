import { cn } from "../../shared/cn";
import { AgentBrand } from "../AgentBrand";
import { cardFileChanges, cardSummary, deriveRunStatus, runStatusLabel, text, visibleEvents, type RunRecord, type WorkEvent } from "../runEvents";
import { runRelativeTime } from "../timeFormat";

const SHOWN_CHIPS = 5;
const SHOWN_LINES = 4;

export interface RunCardProps {
  run: RunRecord | null;
  events: readonly WorkEvent[];
  live: boolean;
  backend: string;
  version: number | null;
  onTimeline?: () => void;
  /** Given for work runs: a finished one opens its file changes instead of its timeline. */
  onFiles?: () => void;
}

const lastComponent = (path: string) => path.split(/[\\/]/).pop() || path;

/** One run on the requirement page: back end, version, derived status, its latest events and files. */
export function RunCard({ run, events, live, backend, version, onTimeline, onFiles }: RunCardProps) {
  const shown = visibleEvents(events);
  const status = deriveRunStatus(run, events, live);
  const files = cardFileChanges(events);
  const started = text(run?.started_at);
  const onOpen = status === "done" && onFiles ? onFiles : onTimeline;
  const body =
    shown.length > 1 ? (
      <ul className="flex flex-col gap-0.5 text-[12px] text-ink-3">
        {shown.slice(-SHOWN_LINES).map((event, index, list) => (
          <li key={index} className={cn("truncate", index === list.length - 1 && "font-medium text-ink")}>
            {cardSummary(event)}
          </li>
        ))}
      </ul>
    ) : (
      <p className="line-clamp-3 text-[12px] text-ink-2">
        {shown[0] ? cardSummary(shown[0]) : live ? "Agent 正在执行，结果会实时更新。" : "本次执行没有可展示的事件。"}
      </p>
    );
  const content = (
    <>
      <div className="flex items-center gap-2 text-[12px]">
        <AgentBrand backend={text(run?.backend) || backend} compact />
        {version !== null && <span className="text-ink-3">V{version}</span>}
        <span data-run-status={status} className="text-ink-2">
          {runStatusLabel(status)}
        </span>
        <span className="ml-auto text-ink-4">{started ? runRelativeTime(started, Date.now()) : "刚刚"}</span>
      </div>
      {body}
      {files.length > 0 && (
        <div className="flex flex-wrap gap-1">
          {files.slice(0, SHOWN_CHIPS).map((file) => (
            <span key={file.path} title={file.path} className="rounded-xs bg-bg-sunk px-1.5 font-mono text-[11px] text-ink-2">
              {lastComponent(file.path)}
            </span>
          ))}
          {files.length > SHOWN_CHIPS && <span className="text-[11px] text-ink-3">+{files.length - SHOWN_CHIPS}</span>}
        </div>
      )}
      {onOpen && (
        <div className="text-[11px] text-ink-4">
          {status === "done" ? (files.length > 0 ? `${files.length} 个文件` : "查看详情") : `${shown.length} 个事件`}
        </div>
      )}
    </>
  );
  const frame = cn(
    "flex w-full flex-col gap-1.5 rounded-md border bg-bg-elev p-3 text-left",
    status === "running" ? "border-accent/60" : "border-border",
  );
  if (!onOpen) return <div className={frame} data-run-card={run?.id ?? "live"}>{content}</div>;
  return (
    <button type="button" className={cn(frame, "hover:bg-bg-hover")} data-run-card={run?.id ?? "live"} onClick={onOpen}>
      {content}
    </button>
  );
}
