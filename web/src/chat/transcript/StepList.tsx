// A plain view of an answer's steps: what ran, how it ended, what it printed.

import { lazy, Suspense } from "react";
import { cn } from "../../shared/cn";
import type { StepItem } from "../model/displayItems";
import type { InlineBlock } from "../model/inlineMarkers";
import type { AskRecord } from "../model/types";
import { QuestionCard } from "./QuestionCard";

const LightMarkdown = lazy(() => import("../markdown/LightMarkdown"));

const STATE_LABEL: Record<StepItem["state"], string> = {
  thinking: "思考中",
  running: "进行中",
  done: "完成",
  error: "失败",
  interrupted: "已中断",
};

function stepTitle(item: StepItem): string {
  if (item.kind === "reasoning") return "思考";
  if (item.kind === "compacting") return "压缩上下文";
  if (item.kind === "goal") return "目标";
  return item.name;
}

function Step({ item }: { item: StepItem }) {
  return (
    <li className="py-1" data-step-state={item.state}>
      {item.leadingText && (
        <Suspense fallback={<p className="whitespace-pre-wrap text-[13px]">{item.leadingText}</p>}>
          <LightMarkdown text={item.leadingText} />
        </Suspense>
      )}
      <div className="flex items-center gap-2 text-[12.5px]">
        <span className={cn("h-1.5 w-1.5 shrink-0 rounded-full", item.state === "error" ? "bg-err" : item.state === "done" ? "bg-ok" : "bg-warn")} />
        <span className="font-medium text-ink-2">{stepTitle(item)}</span>
        <span className="text-ink-4">{STATE_LABEL[item.state]}</span>
      </div>
      {item.output !== "" && (
        <pre className="ml-3.5 mt-1 max-h-48 overflow-auto whitespace-pre-wrap rounded-sm bg-bg-sunk p-2 font-mono text-[11.5px] text-ink-3">
          {item.output}
        </pre>
      )}
    </li>
  );
}

export interface TurnGroupProps {
  turnNum: number;
  showTurnLabel: boolean;
  items: StepItem[];
  blocks: InlineBlock[];
  ask: AskRecord | null;
  open: boolean;
}

/** One turn's steps, the text it wrote between them, and its question. */
export function TurnGroup({ turnNum, showTurnLabel, items, blocks, ask, open }: TurnGroupProps) {
  return (
    <details open={open} className="my-1 rounded-md border border-border-hairline px-3 py-1.5" data-turn-group={turnNum}>
      <summary className="cursor-pointer text-[12px] text-ink-4">{showTurnLabel ? `第 ${turnNum} 轮` : "步骤"} · {items.length}</summary>
      <ul>
        {items.map((item) => (
          <Step key={item.id} item={item} />
        ))}
      </ul>
      {blocks.map((block, index) =>
        block.kind === "text" ? (
          <Suspense key={index} fallback={<p className="whitespace-pre-wrap text-[13px]">{block.text}</p>}>
            <LightMarkdown text={block.text} />
          </Suspense>
        ) : null,
      )}
      {ask && <QuestionCard ask={ask} />}
    </details>
  );
}

function seconds(ms: number): string {
  return `${(ms / 1000).toFixed(1)} 秒`;
}

export interface ProcessedHeaderProps {
  elapsedMs: number;
  live: boolean;
  currentActivity: StepItem | null;
}

/** The line above an answer's steps: how long it took, or what it is doing. */
export function ProcessedHeader({ elapsedMs, live, currentActivity }: ProcessedHeaderProps) {
  return (
    <div className="my-1 text-[12px] text-ink-4" data-processed-header="">
      {live ? `处理中${currentActivity ? ` · ${stepTitle(currentActivity)}` : ""}` : `已处理 ${seconds(elapsedMs)}`}
    </div>
  );
}
