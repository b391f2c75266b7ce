import { ChevronDown } from "lucide-react";
import { memo, useState, type ReactNode } from "react";
import { cn } from "../../shared/cn";
import type { StepItem } from "../model/displayItems";
import { collapseSpace } from "./argValues";
import { formatElapsed } from "./elapsed";
import { Expandable } from "./Expandable";
import { summariseFailure } from "./failureSummary";
import { describeLine, isExpandable } from "./lineDescription";
import { LineIcon } from "./LineIcon";
import { textTail } from "./outputTail";
import { StepDetail } from "./StepDetail";

const REASONING_PREVIEW_CHARS = 180;

export interface ToolLineProps {
  item: StepItem;
  /** Hides the code or content preview (a file change shows its diff instead). */
  previewHidden?: boolean;
  /** Shown when open instead of the usual detail. */
  replacement?: ReactNode;
}

const isActive = (item: StepItem) => item.state === "running" || item.state === "thinking";

/** One step: icon, verb, target, statistics and time; it opens to show what the step did. */
export const ToolLine = memo(function ToolLine({ item, previewHidden = false, replacement }: ToolLineProps) {
  const [open, setOpen] = useState(false);
  const line = describeLine(item);
  const expandable = isExpandable({ item, line, previewHidden, hasReplacement: replacement !== undefined });
  const finished = item.kind === "tool" && !isActive(item);
  const time = finished ? formatElapsed(item.elapsedMs) : "";
  const thinking = line.kind === "think" && item.state === "thinking" && item.output !== "";

  return (
    <div className="text-[12.5px]" data-step-line={line.kind} data-step-state={item.state}>
      <button
        type="button"
        aria-expanded={expandable ? open : undefined}
        disabled={!expandable}
        onClick={() => setOpen(!open)}
        className="group flex w-full min-w-0 items-center gap-1.5 rounded-sm px-1 py-0.5 text-left enabled:hover:bg-bg-hover disabled:cursor-default"
      >
        <LineIcon kind={line.kind} state={item.state} />
        {line.verb !== null && <span className="shrink-0 text-ink-3">{line.verb}</span>}
        {line.toolName !== null && <span className="shrink-0 font-mono text-ink-2">{line.toolName}</span>}
        {line.chips.map((chip) => (
          <span key={chip.key} title={chip.title} className="min-w-0 max-w-[200px] shrink truncate rounded-xs bg-bg-sunk px-1 font-mono text-[11px] text-ink-3">
            <span className="text-ink-4">{chip.key}</span> {chip.value}
          </span>
        ))}
        {line.target && (
          <span title={line.target.title} className={cn("min-w-0 truncate text-ink-2", line.target.mono && "font-mono text-[12px]")}>
            {line.target.text}
          </span>
        )}
        {line.stats && (
          <span className="shrink-0 font-mono text-[11px]">
            <span className="text-ok">+{line.stats.add}</span> <span className="text-err">-{line.stats.del}</span>
          </span>
        )}
        {time && <span className="shrink-0 text-[11px] text-ink-4">{time}</span>}
        {expandable && (
          <ChevronDown aria-hidden size={12} className={cn("ml-auto shrink-0 text-ink-4 transition-transform duration-200", open && "rotate-180")} />
        )}
      </button>
      {thinking && !open && <div className="truncate pl-6 text-[12px] text-ink-4">{textTail(collapseSpace(item.output), REASONING_PREVIEW_CHARS)}</div>}
      {item.state === "error" && (
        <div className="pl-6 text-[12px] text-err" title={item.output}>
          失败原因 {summariseFailure(item.output)}
        </div>
      )}
      <Expandable open={open && expandable}>
        <div className="pb-1 pl-6 pr-1">{replacement ?? <StepDetail item={item} line={line} previewHidden={previewHidden} />}</div>
      </Expandable>
    </div>
  );
});
