import type { StepItem } from "../model/displayItems";
import { textArg } from "./argValues";
import { CodeDiff } from "./CodeDiff";
import { diffLanguageOf } from "./diffLanguage";
import { GoalLine } from "./GoalLine";
import { describeLine } from "./lineDescription";
import { NoProviderAlert } from "./NoProviderAlert";
import { StepMarkdown } from "./StepMarkdown";
import { ToolLine } from "./ToolLine";

export const NO_PROVIDER_STEP = "no_provider";
const DIFF_COLLAPSED_LINES = 20;

const isFileChange = (name: string) => name === "file_write" || name === "file_edit";

function StepLine({ item }: { item: StepItem }) {
  if (item.kind === "tool" && item.name === NO_PROVIDER_STEP) return <NoProviderAlert />;
  if (item.kind === "goal") return <GoalLine text={item.output} />;
  const { patch } = describeLine(item);
  const path = textArg(item.args, "path");
  const running = item.state === "running" || item.state === "thinking";
  const previewHidden = isFileChange(item.name) && !(running && patch === null);
  const diff =
    patch === null ? undefined : (
      <CodeDiff
        id={`${item.name}-${path || item.id}`}
        patch={patch}
        language={diffLanguageOf(path)}
        fileName={path || undefined}
        lineNumbers="visible"
        diffStyle="unified"
        maxCollapsedLines={DIFF_COLLAPSED_LINES}
      />
    );
  return <ToolLine item={item} previewHidden={previewHidden} replacement={diff} />;
}

/** A step of a turn: what the model wrote before it, then its line. */
export function StepEntry({ item }: { item: StepItem }) {
  return (
    <div data-step-id={item.id}>
      {item.leadingText && (
        <div className="py-1 text-ink-2">
          <StepMarkdown text={item.leadingText} />
        </div>
      )}
      <StepLine item={item} />
    </div>
  );
}
