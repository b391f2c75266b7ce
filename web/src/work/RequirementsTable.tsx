import { Loader2, Trash2 } from "lucide-react";
import { useCallback, useRef, type RefObject } from "react";
import { Button } from "../shared/Button";
import { ROW_INDEX, useWindowedRows } from "../shared/useWindowedRows";
import type { WorkRequirement } from "../stores/workStore";
import { AgentBrand } from "./AgentBrand";
import { kindLabel } from "./labels";
import { PriorityLabel, StatusDot, StatusLabel } from "./StatusMarks";
import { displayTime, tableRelativeTime } from "./timeFormat";

const HEADINGS = ["需求", "描述", "类型", "状态", "优先级", "执行环境", "最后更新"];

/** A row's height before it is measured. */
const ROW_PX = 45;
const COLUMNS = HEADINGS.length + 1;

const titleButton = (row: HTMLElement) => row.querySelector<HTMLElement>("[data-row-title]");

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** The time a row shows: its update, else its last run, else its creation. */
const rowTime = (r: WorkRequirement) => text(r.updated_at) || text(r.last_run_at) || text(r.created_at);

export interface RequirementsTableProps {
  requirements: readonly WorkRequirement[];
  /** The element that scrolls the table. */
  scroller: RefObject<HTMLElement>;
  deletingId: string;
  onOpen: (id: string) => void;
  onDelete: (requirement: WorkRequirement) => void;
}

/** The requirements, one row each; only the rows in view are drawn, under a header that stays. */
export function RequirementsTable({ requirements, scroller, deletingId, onOpen, onDelete }: RequirementsTableProps) {
  const now = Date.now();
  const body = useRef<HTMLTableSectionElement>(null);
  const { virtualizer, spaced, after, moveByKey, focusTracking } = useWindowedRows({
    count: requirements.length,
    scroller,
    // The rows start below the header, which stays over them while they scroll.
    start: body,
    startStaysOnTop: true,
    estimate: ROW_PX,
    getKey: useCallback((index: number) => requirements[index]?.id ?? index, [requirements]),
  });
  return (
    <table className="w-full min-w-[940px] border-collapse text-left text-[13px]" aria-rowcount={requirements.length + 1}>
      <thead className="sticky top-0 z-10 bg-bg">
        <tr className="border-b border-border text-[12px] text-ink-3">
          {HEADINGS.map((heading) => (
            <th key={heading} scope="col" className="px-3 py-2 font-medium">
              {heading}
            </th>
          ))}
          <th scope="col" className="w-10 px-2">
            <span className="sr-only">操作</span>
          </th>
        </tr>
      </thead>
      <tbody ref={body} onKeyDown={(event) => moveByKey(event, titleButton)} {...focusTracking}>
        {spaced.map(({ item, spaceBefore }) => {
          const r = requirements[item.index];
          if (!r) return null;
          const status = text(r.status) || "todo";
          const running = status === "running";
          const title = text(r.title);
          const time = rowTime(r);
          const row = (
            <tr
              key={item.key}
              ref={virtualizer.measureElement}
              {...{ [ROW_INDEX]: item.index }}
              aria-rowindex={item.index + 2}
              data-requirement-id={r.id}
              onClick={() => onOpen(r.id)}
              className="cursor-pointer border-b border-border-hairline hover:bg-bg-hover"
            >
              <td className="max-w-[260px] px-3 py-2">
                <button
                  type="button"
                  data-row-title
                  className="flex w-full min-w-0 items-center gap-2 text-left font-medium text-ink"
                  onClick={(event) => {
                    event.stopPropagation();
                    onOpen(r.id);
                  }}
                >
                  <StatusDot status={status} />
                  <span className="truncate">{title}</span>
                </button>
              </td>
              <td className="max-w-[280px] truncate px-3 py-2 text-ink-3">{text(r.description) || "暂无描述"}</td>
              <td className="px-3 py-2 text-ink-2">{kindLabel(r.kind, "short")}</td>
              <td className="px-3 py-2 text-ink-2">
                <StatusLabel status={status} />
              </td>
              <td className="px-3 py-2 text-ink-2">
                <PriorityLabel rating={r.rating} />
              </td>
              <td className="px-3 py-2">
                <AgentBrand backend={text(r.exec_backend)} compact />
              </td>
              <td className="whitespace-nowrap px-3 py-2 text-ink-3" title={displayTime(time)}>
                {tableRelativeTime(time, now)}
              </td>
              <td className="px-2 py-2">
                <Button
                  size="icon"
                  variant="ghost"
                  aria-label={`删除需求：${title}`}
                  title={running ? "请先停止正在执行的需求" : `删除需求：${title}`}
                  disabled={running || deletingId !== ""}
                  onClick={(event) => {
                    event.stopPropagation();
                    onDelete(r);
                  }}
                >
                  {deletingId === r.id ? <Loader2 aria-hidden size={13} className="animate-spin" /> : <Trash2 aria-hidden size={13} />}
                </Button>
              </td>
            </tr>
          );
          return spaceBefore > 0 ? [<Spacer key={`space-${item.key}`} height={spaceBefore} />, row] : row;
        })}
        {after > 0 && <Spacer height={after} />}
      </tbody>
    </table>
  );
}

function Spacer({ height }: { height: number }) {
  return (
    <tr aria-hidden style={{ height }}>
      <td colSpan={COLUMNS} className="p-0" />
    </tr>
  );
}
