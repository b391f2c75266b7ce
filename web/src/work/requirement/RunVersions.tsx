import { ListStates, LoadingLine } from "../../shared/ListStates";
import { StatusIcon } from "../StatusMarks";
import { text, type RunRecord } from "../runEvents";
import { runRelativeTime } from "../timeFormat";

export interface RunVersionsProps {
  /** Null until the runs first answer. */
  runs: readonly RunRecord[] | null;
  /** The last failed load, shown elsewhere; here it only ends the loading text. */
  error: string;
  onOpen: (run: RunRecord) => void;
}

/** "运行版本": the requirement's work runs, each opening its timeline. */
export function RunVersions({ runs, error, onOpen }: RunVersionsProps) {
  return (
    <ListStates list={runs} error={error} loading={<LoadingLine className="" />} empty={<span className="text-ink-4">暂无记录</span>}>
      {(list) => <Versions runs={list} onOpen={onOpen} />}
    </ListStates>
  );
}

function Versions({ runs, onOpen }: { runs: readonly RunRecord[]; onOpen: (run: RunRecord) => void }) {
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
