import { cn } from "../../shared/cn";
import type { ParamRow } from "./paramRows";

/** The labelled parameters of a tool call. */
export function ParamTable({ rows }: { rows: ParamRow[] }) {
  if (rows.length === 0) return null;
  return (
    <dl className="my-1 grid grid-cols-[auto_1fr] gap-x-3 gap-y-1 text-[12px]">
      {rows.map((row) => (
        <div key={row.label} className="contents">
          <dt className="text-ink-4">{row.label}</dt>
          <dd className={cn("min-w-0 break-words text-ink-2", row.mono && "whitespace-pre-wrap font-mono text-[11.5px]")}>{row.value}</dd>
        </div>
      ))}
    </dl>
  );
}
