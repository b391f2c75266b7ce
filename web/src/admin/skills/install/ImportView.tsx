import { Check, X } from "lucide-react";
import { progressTitle, speedText, type ImportProgress } from "./importProgress";
import { Spinner } from "./Spinner";

function StateMark({ state }: { state: string }) {
  if (state === "done") return <Check aria-label="完成" size={14} className="text-green-600" />;
  if (state === "error") return <X aria-label="失败" size={14} className="text-red-600" />;
  if (state === "downloading") return <Spinner />;
  return <span aria-label="等待" className="inline-block h-2 w-2 rounded-full bg-ink-5" />;
}

/** The running import: the file count, the speed, the bar and one line per skill. */
export function ImportView({ progress }: { progress: ImportProgress }) {
  const share = progress.total > 0 ? progress.completed / progress.total : 0;
  return (
    <div data-import-progress>
      <div className="flex items-center text-[13px] text-ink-2">
        <span>{progressTitle(progress)}</span>
        <span data-import-speed className="ml-auto font-mono text-[12px] text-ink-3">{speedText(progress.speed)}</span>
      </div>
      <div className="mt-2 h-1.5 overflow-hidden rounded-full bg-bg-sunk">
        <div className="h-full bg-accent transition-[width]" style={{ width: `${share * 100}%` }} />
      </div>
      <ul className="mt-3 flex max-h-[40vh] flex-col gap-1 overflow-y-auto">
        {Object.entries(progress.states).map(([name, state]) => (
          <li key={name} data-import-skill={name} data-state={state} className="flex items-center gap-2 font-mono text-[12px] text-ink-2">
            <StateMark state={state} />
            {name}
          </li>
        ))}
      </ul>
    </div>
  );
}
