// What the page benchmarks read off a page: animation-frame times, percentiles, the size of the
// DOM, and how long a key press takes to paint.

// Records every animation frame's distance to the previous one while `window.__recording` is set.
// Passed to `page.addInitScript`.
export function frameRecorder() {
  window.__frames = [];
  let last = 0;
  const tick = (time) => {
    if (window.__recording && last > 0) window.__frames.push(time - last);
    last = time;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

export function percentile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
}

/** The frame times recorded while `action` runs (the page needs `frameRecorder`). */
export async function record(page, action) {
  await page.evaluate(() => (window.__recording = true));
  await action();
  return page.evaluate(() => {
    window.__recording = false;
    return window.__frames.splice(0);
  });
}

/** How many elements the page's document holds. */
export const elementCount = (page) => page.evaluate(() => document.getElementsByTagName("*").length);

/**
 * Milliseconds from each key press in the focused element to the frame after it, for `text`
 * typed one key at a time: the time a user waits to see the letter.
 */
export async function keyPaintTimes(page, text) {
  const times = [];
  for (const key of text) {
    const painted = page.evaluate(
      () =>
        new Promise((resolve) => {
          const started = performance.now();
          // The first frame may already have been under way when the key came; the second has drawn it.
          requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - started)));
        }),
    );
    await page.keyboard.type(key);
    times.push(await painted);
  }
  return times;
}

/**
 * Scrolls `selector` from top to bottom a screenful at a time, a frame for each, so that
 * everything it holds has been near the view once (and whatever the page keeps of it, kept).
 */
export async function scrollThrough(page, selector) {
  await page.evaluate(async (selector) => {
    const viewport = document.querySelector(selector);
    if (!viewport) throw new Error(`no element ${selector} to scroll`);
    for (let top = 0; top <= viewport.scrollHeight; top += viewport.clientHeight) {
      viewport.scrollTop = top;
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    }
  }, selector);
}

/** How many steps every scroll of `scrollP95` takes, whatever the length of what it scrolls. */
export const SCROLL_STEPS = 200;

/**
 * The p95 frame of a scroll of `selector` in `steps` steps of `step` pixels from the top, turning
 * back at either end. Every size of a case then scrolls the same distance in the same steps, and
 * each step draws as much that is new: a long list is not crossed in longer jumps than a short one.
 */
export async function scrollP95(page, selector, step = 400, steps = SCROLL_STEPS) {
  const frames = await record(page, () =>
    page.evaluate(
      async ({ selector, step, steps }) => {
        const viewport = document.querySelector(selector);
        if (!viewport) throw new Error(`no element ${selector} to scroll`);
        let direction = 1;
        for (let taken = 0; taken < steps; taken += 1) {
          const bottom = Math.max(0, viewport.scrollHeight - viewport.clientHeight);
          const next = viewport.scrollTop + direction * step;
          if (next > bottom || next < 0) direction = -direction;
          viewport.scrollTop = Math.min(bottom, Math.max(0, next));
          await new Promise((done) => setTimeout(done, 16));
        }
      },
      { selector, step, steps },
    ),
  );
  return percentile(frames, 0.95);
}
