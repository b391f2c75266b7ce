// The inline view's height: what the renderer reports, kept between 120 px and a maximum
// fixed when the view is made, remembered per key so that a view shown again starts at it.

const MIN_HEIGHT = 120;
const FIRST_HEIGHT = 400;
const MAX_LIMIT = 520;
const SETTLE_MS = 120;

const heights = new Map<string, number>();
const loadedKeys = new Set<string>();

export const inlineKey = (path: string) => `infographic:${path}`;

/** ⌊innerHeight × 0.62⌋ kept between 120 and 520 px. */
export function inlineMaxHeight(innerHeight: number): number {
  return Math.min(MAX_LIMIT, Math.max(MIN_HEIGHT, Math.floor(innerHeight * 0.62)));
}

export const clampHeight = (height: number, max: number) => Math.min(max, Math.max(MIN_HEIGHT, Math.round(height)));

export const rememberedHeight = (key: string) => heights.get(key) ?? FIRST_HEIGHT;
export const wasLoaded = (key: string) => loadedKeys.has(key);
export const markLoaded = (key: string) => void loadedKeys.add(key);

/** Reports heights for a key; the last one of a quick run is applied once the run settles. */
export function heightReporter(key: string, apply: (height: number) => void): { report(height: number): void; stop(): void } {
  let timer: ReturnType<typeof setTimeout> | undefined;
  return {
    report(height) {
      clearTimeout(timer);
      timer = setTimeout(() => {
        heights.set(key, height);
        apply(height);
      }, SETTLE_MS);
    },
    stop: () => clearTimeout(timer),
  };
}
