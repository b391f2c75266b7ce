import { ChevronRight } from "lucide-react";
import { useEffect, useState } from "react";
import { cn } from "../../shared/cn";
import { summariseFailure } from "../steps/failureSummary";
import { ContextBar } from "./ContextBar";
import { StatusDot } from "./StatusDot";
import { formatDuration, formatTokens } from "./traceFormats";
import type { TraceStep } from "./traceRecord";

const QUIET_CACHE_REASONS = new Set(["", "stable_prefix", "first_request"]);

const stepError = (step: TraceStep) => step.error || (step.tools.find((tool) => tool.error !== "")?.error ?? "");

function titleOf(step: TraceStep): string {
  if (step.tools.length === 1) return step.tools[0]!.name;
  return step.tools.length > 1 ? `${step.tools.length} 个工具` : "生成";
}

function chipsOf(step: TraceStep): string[] {
  const chips: string[] = [];
  if (step.llmMs !== null) chips.push(`LLM ${formatDuration(step.llmMs)}`);
  if (step.ttftMs !== null) chips.push(`首字 ${formatDuration(step.ttftMs)}`);
  const usage = step.usage;
  if (usage && (usage.uncachedInputTokens !== null || usage.cacheReadTokens !== null || usage.outputTokens !== null)) {
    const input = (usage.uncachedInputTokens ?? 0) + (usage.cacheReadTokens ?? 0);
    chips.push(`入 ${formatTokens(input)} / 出 ${formatTokens(usage.outputTokens)}`);
  }
  return chips;
}

function hasDetails(step: TraceStep): boolean {
  return (
    step.context !== null ||
    step.tools.length > 0 ||
    step.provider !== "" ||
    step.model !== "" ||
    step.decodeTokensPerSecond !== null ||
    stepError(step) !== "" ||
    step.usage?.cacheMeasured === true ||
    !QUIET_CACHE_REASONS.has(step.cacheInvalidationReason)
  );
}

function StepDetails({ step }: { step: TraceStep }) {
  const error = stepError(step);
  const source = [step.provider, step.model].filter((part) => part !== "").join(" · ");
  return (
    <div className="space-y-1.5 pb-2 pl-5 text-[12px] text-ink-3">
      {error !== "" && (
        <p className="break-words text-err">
          <span className="mr-1 font-medium">失败原因</span>
          {summariseFailure(error)}
        </p>
      )}
      {source !== "" && <p>{source}</p>}
      {step.decodeTokensPerSecond !== null && <p>输出速度 {step.decodeTokensPerSecond} t/s</p>}
      {step.usage?.cacheMeasured && <p>缓存读取 {formatTokens(step.usage.cacheReadTokens)}</p>}
      {step.context && <ContextBar context={step.context} />}
      {!QUIET_CACHE_REASONS.has(step.cacheInvalidationReason) && <p>缓存失效 · {step.cacheInvalidationReason}</p>}
      {step.tools.length > 0 && (
        <ul className="space-y-0.5">
          {step.tools.map((tool) => (
            <li key={tool.callId || tool.name} className="flex items-center gap-2" data-tool={tool.name}>
              <StatusDot status={tool.status} labelled />
              <span className="font-mono text-ink-2">{tool.name}</span>
              {tool.parallel && <span className="rounded-xs bg-bg-sunk px-1 text-[11px]">并行</span>}
              <span className="ml-auto font-mono tabular-nums text-ink-4">{formatDuration(tool.durationMs)}</span>
              {tool.error !== "" && <span className="basis-full break-words pl-3.5 text-err">{summariseFailure(tool.error)}</span>}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

/** One model step of the technical view, expandable when there is more to say. */
export function TechnicalStep({ step }: { step: TraceStep }) {
  const failed = step.status === "error";
  const [opened, setOpened] = useState(failed);
  useEffect(() => {
    if (failed) setOpened(true);
  }, [failed]);
  const expandable = hasDetails(step);
  const expanded = expandable && opened;
  return (
    <li data-step={step.step}>
      <button
        type="button"
        className="flex w-full flex-wrap items-center gap-x-2 gap-y-0.5 rounded-xs py-1 text-left text-[12.5px] hover:bg-bg-hover disabled:cursor-default disabled:hover:bg-transparent"
        aria-expanded={expandable ? expanded : undefined}
        disabled={!expandable}
        onClick={() => setOpened(!expanded)}
      >
        <ChevronRight size={12} className={cn("text-ink-4 transition-transform motion-reduce:transition-none", expanded && "rotate-90", !expandable && "invisible")} />
        <StatusDot status={step.status} labelled />
        <span className="text-ink-4">步骤 {step.step}</span>
        <span className="truncate font-medium text-ink-2">{titleOf(step)}</span>
        <span className="ml-auto font-mono tabular-nums text-ink-4">{formatDuration(step.durationMs)}</span>
        <span className="flex basis-full gap-1.5 pl-5">
          {chipsOf(step).map((chip) => (
            <span key={chip} className="rounded-xs bg-bg-sunk px-1 font-mono text-[11px] text-ink-3">
              {chip}
            </span>
          ))}
        </span>
      </button>
      {expanded && <StepDetails step={step} />}
    </li>
  );
}
