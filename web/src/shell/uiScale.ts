// Interface scale: the web view's zoom inside the shell, a body transform where zoom is unavailable.
import { setWebviewZoom } from "./webview";
import { isInShell, usesWindowsChrome } from "./platform";

export const uiScaleOptions: readonly number[] = [85, 100, 110, 125, 150];

/** The shell's own layouts draw at 0.85 of the Windows layout's size at 100 %. */
const NON_WINDOWS_BASE_ZOOM = 0.85;

let fallbackFactor = 1;

/** The layout width of the page: the window's inner width before the fallback scaling. */
export function effectiveViewportWidth(): number {
  return window.innerWidth / fallbackFactor;
}

function clearFallbackScaling(): void {
  const { style } = document.body;
  for (const property of ["width", "height", "transform", "transform-origin"]) style.removeProperty(property);
  fallbackFactor = 1;
}

function applyFallbackScaling(factor: number): void {
  clearFallbackScaling();
  if (factor !== 1) {
    fallbackFactor = factor;
    const { style } = document.body;
    style.width = `calc(100% / ${factor})`;
    style.height = `calc(100% / ${factor})`;
    style.transform = `scale(${factor})`;
    style.transformOrigin = "top left";
  }
  window.dispatchEvent(new Event("resize"));
}

/** Scales the interface to one of `uiScaleOptions` (percent); other values are ignored. */
export async function applyUiScale(percent: number): Promise<void> {
  if (!uiScaleOptions.includes(percent)) return;
  const factor = percent / 100;
  if (isInShell()) {
    try {
      await setWebviewZoom((usesWindowsChrome() ? 1 : NON_WINDOWS_BASE_ZOOM) * factor);
      clearFallbackScaling();
      return;
    } catch {
      // The body transform below stands in for the zoom.
    }
  }
  applyFallbackScaling(factor);
}
