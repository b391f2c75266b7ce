// The run clock of each conversation's goal, kept in local storage so that a reload
// still shows how long the current run has taken.

export const GOAL_RUNS_KEY = "korvel.goalRuns";

export interface RunClock {
  start: number | null;
  end: number | null;
}

type RunTable = Record<string, RunClock>;

const asTime = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : null);

function readTable(): RunTable {
  try {
    const parsed: unknown = JSON.parse(localStorage.getItem(GOAL_RUNS_KEY) ?? "{}");
    return typeof parsed === "object" && parsed !== null && !Array.isArray(parsed) ? (parsed as RunTable) : {};
  } catch {
    return {};
  }
}

export function readRunClock(thread: string): RunClock {
  const entry = readTable()[thread] as unknown;
  if (typeof entry !== "object" || entry === null) return { start: null, end: null };
  const { start, end } = entry as Record<string, unknown>;
  return { start: asTime(start), end: asTime(end) };
}

export function writeRunClock(thread: string, clock: RunClock): void {
  try {
    localStorage.setItem(GOAL_RUNS_KEY, JSON.stringify({ ...readTable(), [thread]: clock }));
  } catch {
    // A full or refused storage only loses the clock.
  }
}
