import { StatusIcon } from "../StatusMarks";
import { text, type RunRecord } from "../runEvents";
import { runRelativeTime } from "../timeFormat";

/** "运行版本": the requirement's work runs, each opening its timeline. */
export function RunVersions({ runs, onOpen }: { runs: readonly RunRecord[]; onOpen: (run: RunRecord) => void }) {
  if (runs.length === 0) return <span className="text-ink-4">暂无记录</span>;
  const now = Date.now();
  return (
    <ul className="flex flex-col gap-0.5" data-run-versions>
      {runs.map((run) => (
        <li key={run.id}>
          <button type="button" className="flex w-full items-center gap-1.5 rounded-xs px-1 py-0.5 text-left hover:bg-bg-hover" onClick={() => onOpen(run)}>
            <StatusIcon status={text(run.status)} />
            <span className="text-ink">{typeof run.revision_number === "number" ? `V${run.revision_number}` : "运行"}</span>
            <span className="ml-auto text-[11px] text-ink-4">{runRelativeTime(text(run.started_at), now)}</span>
          </button>
        </li>
      ))}
    </ul>
  );
}
