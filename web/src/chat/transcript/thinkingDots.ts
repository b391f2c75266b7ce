export type DotState = "thinking" | "streaming" | "waiting" | "other";

export const DOT_GRID = 5;
export const PHASE_PERIOD_MS = 1_400;

/** The opacity of the dot in row r, column c of the indicator. */
export function dotOpacity(state: DotState, r: number, c: number): number {
  switch (state) {
    case "thinking":
      return 0.3 + ((r + c) % 5) * 0.16;
    case "streaming":
      return 0.28 + ((3 * r + 2 * c) % 5) * 0.17;
    case "waiting":
      return 0.35 + c * 0.14;
    default:
      return 0.3 + ((2 * r + 3 * c) % 5) * 0.16;
  }
}

/** The animation delay that keeps re-mounted indicators in step. */
export function phaseDelay(now: number): string {
  return `-${now % PHASE_PERIOD_MS}ms`;
}
