import { CircleAlert, SquareCheck, Square } from "lucide-react";
import type { Criterion } from "../../stores/goalRecord";

const MARKS = { done: SquareCheck, failed: CircleAlert, pending: Square };
const MARK_COLOURS = { done: "text-ok", failed: "text-err", pending: "text-ink-4" };

/** The success criteria with their marks and evidence. */
export function GoalCriteria({ criteria }: { criteria: Criterion[] }) {
  const done = criteria.filter((criterion) => criterion.status === "done").length;
  return (
    <section aria-label="成功标准" className="flex flex-col gap-2">
      <h3 className="text-[13px] font-semibold text-ink-2">
        成功标准 <span className="font-normal tabular-nums text-ink-4">{`${done}/${criteria.length}`}</span>
      </h3>
      {criteria.length === 0 ? (
        <p className="text-[12.5px] text-ink-4">未定义成功标准（Agent 无法自动判定达成）</p>
      ) : (
        <ul className="flex flex-col gap-1.5">
          {criteria.map((criterion, index) => {
            const Mark = MARKS[criterion.status];
            return (
              <li key={index} data-criterion-status={criterion.status} className="flex gap-2 text-[13px] text-ink-2">
                <Mark aria-hidden size={15} className={`mt-0.5 shrink-0 ${MARK_COLOURS[criterion.status]}`} />
                <div className="min-w-0">
                  <p className="whitespace-pre-wrap break-words">{criterion.text}</p>
                  {criterion.evidence !== "" && <p className="mt-0.5 whitespace-pre-wrap break-words text-[12px] text-ink-4">{`证据：${criterion.evidence}`}</p>}
                </div>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
