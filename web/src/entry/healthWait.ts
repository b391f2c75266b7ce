// Start-up waits until the server answers its health route, at most 20 seconds.
import { startupCalls } from "../api/startup";

export const HEALTH_WAIT_MS = 20_000;
export const HEALTH_RETRY_MS = 300;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

async function probeHealth(deadline: number): Promise<boolean> {
  // An attempt still running at the deadline is cut off, so a hanging server cannot hold the page.
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), Math.max(0, deadline - Date.now()));
  try {
    return await startupCalls.isServerHealthy(abort.signal);
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}

/** True once GET /api/health answers 2xx; false when 20 s have passed since the first attempt began. */
export async function waitForServer(): Promise<boolean> {
  const deadline = Date.now() + HEALTH_WAIT_MS;
  while (Date.now() < deadline) {
    if (await probeHealth(deadline)) return true;
    await sleep(HEALTH_RETRY_MS);
  }
  return false;
}
