// The transcript's special parts, picked by their tool name.

import { lazy, Suspense } from "react";
import type { StepItem } from "../model/displayItems";
import type { InlineBlock } from "../model/inlineMarkers";
import type { AskRecord, GeneratedImage } from "../model/types";
import { ProcessedHeader } from "../steps/ProcessedHeader";
import { TurnGroup } from "../steps/TurnGroup";
import { FileCards } from "./FileCards";
import { GeneratedImages } from "./GeneratedImages";
import { QuestionCard } from "./QuestionCard";

export interface SpecialPartProps {
  toolName: string;
  args: Record<string, unknown>;
  /** The shared open state of the step header and the turn groups. */
  groupsOpen: boolean;
  toggleGroups: () => void;
  streaming: boolean;
}

const InlineVisualization = lazy(() => import("../../viewers/visualization/InlineVisualization"));
const InfographicVisualization = lazy(() =>
  import("../../viewers/infographic/InfographicVisualization").then((module) => ({ default: module.InfographicVisualization })),
);

function Placeholder({ text }: { text: string }) {
  return <div className="my-2 rounded-md border border-dashed border-border px-3 py-2 text-[12.5px] text-ink-4">{text}</div>;
}

function Visualization({ path, source, streaming }: { path: string; source?: string; streaming: boolean }) {
  return (
    <Suspense fallback={<Placeholder text="正在加载可视化…" />}>
      <InlineVisualization path={path} {...(source === undefined ? {} : { source })} streaming={streaming} />
    </Suspense>
  );
}

function Infographic({ path, source, streaming }: { path: string; source?: string; streaming: boolean }) {
  return (
    <Suspense fallback={<Placeholder text="正在加载可视化…" />}>
      <InfographicVisualization path={path} {...(source === undefined ? {} : { source })} streaming={streaming} />
    </Suspense>
  );
}

const inlineBlock = (block: Exclude<InlineBlock, { kind: "text" }>) =>
  block.kind === "visualization" ? <Visualization path={block.path} streaming={false} /> : <Infographic path={block.path} streaming={false} />;

export function SpecialPart({ toolName, args, groupsOpen, toggleGroups, streaming }: SpecialPartProps) {
  switch (toolName) {
    case "__processed__":
      return (
        <ProcessedHeader
          elapsedMs={Number(args.elapsedMs) || 0}
          startedAt={typeof args.startedAt === "number" ? args.startedAt : null}
          live={args.live === true}
          turnCount={Number(args.turnCount) || 0}
          currentActivity={(args.currentActivity as StepItem | null) ?? null}
          open={groupsOpen}
          onToggle={toggleGroups}
        />
      );
    case "__processed_turn__":
      return (
        <TurnGroup
          turnNum={Number(args.turnNum) || 1}
          showTurnLabel={args.showTurnLabel === true}
          items={(args.items as StepItem[]) ?? []}
          blocks={(args.blocks as InlineBlock[]) ?? []}
          ask={(args.ask as AskRecord | null) ?? null}
          open={groupsOpen}
          streaming={streaming}
          renderInline={inlineBlock}
        />
      );
    case "__turn_badge__":
      return <span className="my-1 inline-block rounded-full bg-bg-sunk px-2 py-0.5 text-[11px] text-ink-4">↻ Turn {String(args.num)}</span>;
    case "__generated_images__":
      return <GeneratedImages images={(args.images as GeneratedImage[]) ?? []} />;
    case "__ask_user__":
      return <QuestionCard ask={args.ask as AskRecord} />;
    case "__inline_visualization__":
      return <Visualization path={String(args.path)} streaming={false} />;
    case "__streaming_visualization__":
      return <Visualization path={String(args.path)} source={typeof args.source === "string" ? args.source : ""} streaming />;
    case "__inline_infographic__":
    case "__streaming_infographic__":
      return (
        <Infographic
          path={String(args.path)}
          {...(typeof args.source === "string" ? { source: args.source } : {})}
          streaming={toolName === "__streaming_infographic__"}
        />
      );
    case "__file_cards__":
      return <FileCards paths={(args.paths as string[]) ?? []} />;
    default:
      return null;
  }
}
