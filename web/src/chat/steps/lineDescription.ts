// Everything a step's line shows, worked out once per display item.

import type { StepItem } from "../model/displayItems";
import { textArg } from "./argValues";
import { isSearchLike, lineKindOf, type LineKind } from "./lineKind";
import { lineTarget, type LineTarget } from "./lineTarget";
import { lineVerb } from "./lineVerb";
import { paramChips, type ParamChip } from "./paramChips";
import { patchStats, type PatchStats } from "../../shared/patchStats";
import { stepPatch } from "./stepPatch";
import { webSources } from "./webSources";

export interface LineDescription {
  kind: LineKind;
  verb: string | null;
  target: LineTarget | null;
  /** Search-like tools show their name and parameter chips instead of a target. */
  toolName: string | null;
  chips: ParamChip[];
  path: string;
  stats: PatchStats | null;
  patch: string | null;
  /** The code or content a running step is writing. */
  preview: string;
  hasSources: boolean;
}

/** The code or file content of a code run or file write. */
export function contentPreview(item: Pick<StepItem, "name" | "args">): string {
  if (item.name === "code_run") return textArg(item.args, "code");
  if (item.name === "file_write") return textArg(item.args, "content", "code");
  return "";
}

function describe(item: StepItem): LineDescription {
  const kind = lineKindOf(item);
  const searchLike = item.kind === "tool" && isSearchLike(item.name);
  const patch = stepPatch(item);
  return {
    kind,
    verb: lineVerb({ kind, state: item.state, name: item.name, output: item.output }),
    target: searchLike ? null : lineTarget(kind, item),
    toolName: searchLike ? item.name : null,
    chips: searchLike ? paramChips(item.name, item.args) : [],
    path: textArg(item.args, "path"),
    stats: patchStats(patch),
    patch,
    preview: contentPreview(item),
    hasSources: item.name === "web_search" && webSources(item.args.sources).length > 0,
  };
}

const cache = new WeakMap<StepItem, LineDescription>();

/** The line of a display item; the same object for the same item. */
export function describeLine(item: StepItem): LineDescription {
  let line = cache.get(item);
  if (!line) {
    line = describe(item);
    cache.set(item, line);
  }
  return line;
}

export interface ExpandInput {
  item: StepItem;
  line: LineDescription;
  previewHidden: boolean;
  hasReplacement: boolean;
}

/** Whether the line opens to show more. */
export function isExpandable({ item, line, previewHidden, hasReplacement }: ExpandInput): boolean {
  if (item.kind === "goal") return false;
  if (item.state === "error" || hasReplacement) return true;
  if (["think", "compact", "skill", "sop"].includes(line.kind)) return true;
  if (line.preview !== "" && !previewHidden) return true;
  if (line.hasSources || line.patch !== null || item.output !== "") return true;
  return textArg(item.args, "code") !== "" || Object.keys(item.args).length > 0;
}
