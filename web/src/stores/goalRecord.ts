// A conversation's goal as the server keeps it, narrowed from its answers.

export type GoalStatus = "intake" | "active" | "done" | "paused";
export type CriterionStatus = "pending" | "done" | "failed";

export interface Criterion {
  text: string;
  status: CriterionStatus;
  evidence: string;
}

export interface Goal {
  title: string;
  scope: string;
  constraints: string;
  stop_conditions: string;
  criteria: Criterion[];
  status: GoalStatus;
  created_at?: string;
}

const GOAL_STATUSES: readonly string[] = ["intake", "active", "done", "paused"];
const CRITERION_STATUSES: readonly string[] = ["pending", "done", "failed"];

const textOf = (value: unknown) => (typeof value === "string" ? value : "");

function asCriterion(value: unknown): Criterion | null {
  if (typeof value !== "object" || value === null) return null;
  const { text, status, evidence } = value as Record<string, unknown>;
  if (typeof text !== "string") return null;
  return { text, status: CRITERION_STATUSES.includes(status as string) ? (status as CriterionStatus) : "pending", evidence: textOf(evidence) };
}

/** The goal in an answer, or null when there is none or it is unreadable. */
export function asGoal(value: unknown): Goal | null {
  if (typeof value !== "object" || value === null) return null;
  const record = value as Record<string, unknown>;
  if (typeof record.title !== "string") return null;
  const criteria = Array.isArray(record.criteria) ? record.criteria.map(asCriterion).filter((c): c is Criterion => c !== null) : [];
  return {
    title: record.title,
    scope: textOf(record.scope),
    constraints: textOf(record.constraints),
    stop_conditions: textOf(record.stop_conditions),
    criteria,
    status: GOAL_STATUSES.includes(record.status as string) ? (record.status as GoalStatus) : "intake",
    ...(typeof record.created_at === "string" ? { created_at: record.created_at } : {}),
  };
}

/** The fields a save sends: the goal without its creation time. */
export function goalFields(goal: Goal) {
  const { title, scope, constraints, stop_conditions, criteria, status } = goal;
  return { title, scope, constraints, stop_conditions, criteria: criteria.map((c) => ({ ...c })), status };
}
