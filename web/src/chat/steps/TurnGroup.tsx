import type { ReactNode } from "react";
import { StreamingMarkdown } from "../../shared/markdown/StreamingMarkdown";
import type { StepItem } from "../model/displayItems";
import type { InlineBlock } from "../model/inlineMarkers";
import type { AskRecord } from "../model/types";
import { QuestionCard } from "../transcript/QuestionCard";
import { NO_PROVIDER_STEP, StepEntry } from "./StepEntry";
import { resolveApiUrl } from "../../api/apiBase";

export interface TurnGroupProps {
  turnNum: number;
  showTurnLabel: boolean;
  items: StepItem[];
  blocks: InlineBlock[];
  ask: AskRecord | null;
  open: boolean;
  streaming?: boolean;
  /** Draws an inline visualization or infographic block. */
  renderInline?: (block: Exclude<InlineBlock, { kind: "text" }>, index: number) => ReactNode;
}

const isAlert = (item: StepItem) => item.kind === "tool" && item.name === NO_PROVIDER_STEP;

/**
 * One model turn while the steps are open: its label, its text, every step, and its question.
 * Closed, only an alert that asks the user to act stays in view.
 */
export function TurnGroup({ turnNum, showTurnLabel, items, blocks, ask, open, streaming = false, renderInline }: TurnGroupProps) {
  if (!open) {
    const alerts = items.filter(isAlert);
    return alerts.length === 0 ? null : alerts.map((item) => <StepEntry key={item.id} item={item} />);
  }
  return (
    <div className="my-1 border-l border-border-hairline pl-3" data-turn-group={turnNum}>
      {showTurnLabel && <div className="pb-0.5 text-[11px] font-medium text-ink-4">Turn {turnNum}</div>}
      {blocks.map((block, index) =>
        block.kind === "text" ? (
          <div key={index} className="korvel-markdown text-ink-2" style={{ fontSize: "var(--chat-font-size)" }}>
            <StreamingMarkdown text={block.text} streaming={streaming} resolveUrl={resolveApiUrl} />
          </div>
        ) : (
          <div key={index}>{renderInline?.(block, index)}</div>
        ),
      )}
      {items.map((item) => (
        <StepEntry key={item.id} item={item} />
      ))}
      {ask && <QuestionCard ask={ask} />}
    </div>
  );
}
