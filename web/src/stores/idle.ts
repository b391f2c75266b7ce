/** Runs the task after the next animation frame, when the page is idle (at most 1 s later; 200 ms without idle callbacks). */
export function runWhenIdle(task: () => void): void {
  requestAnimationFrame(() => {
    if (typeof window.requestIdleCallback === "function") window.requestIdleCallback(task, { timeout: 1000 });
    else setTimeout(task, 200);
  });
}
