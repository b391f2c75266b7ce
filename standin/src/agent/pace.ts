/**
 * How fast the scripted agent plays: its pauses are multiplied by
 * KORVEL_STANDIN_AGENT_PACE (default 1; 0 plays without pauses).
 */
export function paceFactorOf(env: NodeJS.ProcessEnv): number {
  const factor = Number(env.KORVEL_STANDIN_AGENT_PACE ?? "1");
  return Number.isFinite(factor) && factor >= 0 ? factor : 1;
}
