import type { ReactNode } from "react";
import { StreamingMarkdown } from "../markdown/StreamingMarkdown";
import type { StepItem } from "../model/displayItems";
import type { InlineBlock } from "../model/inlineMarkers";
import type { AskRecord } from "../model/types";
import { QuestionCard } from "../transcript/QuestionCard";
import { StepEntry } from "./StepEntry";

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

/** One model turn while the steps are open: its label, its text, every step, and its question. */
export function TurnGroup({ turnNum, showTurnLabel, items, blocks, ask, open, streaming = false, renderInline }: TurnGroupProps) {
  if (!open) return null;
  return (
    <div className="my-1 border-l border-border-hairline pl-3" data-turn-group={turnNum}>
      {showTurnLabel && <div className="pb-0.5 text-[11px] font-medium text-ink-4">Turn {turnNum}</div>}
      {blocks.map((block, index) =>
        block.kind === "text" ? (
          <div key={index} className="korvel-markdown text-ink-2" style={{ fontSize: "var(--chat-font-size)" }}>
            <StreamingMarkdown text={block.text} streaming={streaming} />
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
