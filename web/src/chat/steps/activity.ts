// The title of the header that sums up an answer's steps.

import type { StepItem } from "../model/displayItems";
import { collapseSpace, cut } from "./argValues";
import { formatElapsed } from "./elapsed";
import { lineKindOf } from "./lineKind";
import { lineTarget } from "./lineTarget";
import { activityVerb } from "./lineVerb";

const ACTIVITY_TARGET_CHARS = 40;

/** What the answer is doing now: verb and target of the running step, or "思考中". */
export function currentActivityText(item: StepItem | null): string {
  if (!item) return "思考中";
  const kind = lineKindOf(item);
  const verb = activityVerb({ kind, state: item.state, name: item.name, output: item.output });
  const target = collapseSpace(lineTarget(kind, item)?.text ?? "");
  return target ? `${verb} ${cut(target, ACTIVITY_TARGET_CHARS)}` : verb;
}

export interface HeaderTitleInput {
  live: boolean;
  elapsedMs: number;
  activity: StepItem | null;
  turnCount: number;
}

/** The header's title: the activity and time while live, else "已处理" and the time; turns after " · ". */
export function processedTitle({ live, elapsedMs, activity, turnCount }: HeaderTitleInput): string {
  const time = formatElapsed(elapsedMs);
  const head = live
    ? [currentActivityText(activity), time].filter((part) => part !== "").join(" ")
    : time
      ? `已处理 ${time}`
      : "已处理";
  return turnCount > 0 ? `${head} · ${turnCount} ${turnCount === 1 ? "Turn" : "Turns"}` : head;
}

/** The header's time while live: the stored time or the time since the start, whichever is larger. */
export function liveElapsed(stored: number, startedAt: number | null, now: number): number {
  return Math.max(stored, startedAt !== null && startedAt > 0 ? now - startedAt : 0);
}
