import type { Criterion, Goal } from "../../stores/goalRecord";

export interface GoalDraft {
  title: string;
  scope: string;
  constraints: string;
  stop_conditions: string;
  criteria: Criterion[];
}

export function draftOf(goal: Goal | null): GoalDraft {
  return {
    title: goal?.title ?? "",
    scope: goal?.scope ?? "",
    constraints: goal?.constraints ?? "",
    stop_conditions: goal?.stop_conditions ?? "",
    criteria: goal?.criteria.map((criterion) => ({ ...criterion })) ?? [],
  };
}

/** The goal a dialog saves: trimmed texts, criteria with text, the stored status kept. */
export function goalOfDraft(draft: GoalDraft, stored: Goal | null): Goal {
  return {
    title: draft.title.trim(),
    scope: draft.scope.trim(),
    constraints: draft.constraints.trim(),
    stop_conditions: draft.stop_conditions.trim(),
    criteria: draft.criteria.map((c) => ({ ...c, text: c.text.trim() })).filter((c) => c.text !== ""),
    status: stored?.status ?? "intake",
  };
}
