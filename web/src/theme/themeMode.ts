// The colour theme: a stored mode ("light", "dark" or "system") applied as the
// document element's data-theme attribute.

export type ThemeMode = "light" | "dark" | "system";
export type AppliedTheme = "light" | "dark";

const STORAGE_KEY = "theme-mode";
const DARK_SCHEME_QUERY = "(prefers-color-scheme: dark)";
const MODES: readonly ThemeMode[] = ["light", "dark", "system"];

let stopFollowingSystem: (() => void) | null = null;

function isThemeMode(value: unknown): value is ThemeMode {
  return MODES.includes(value as ThemeMode);
}

function darkSchemeQuery(): MediaQueryList | null {
  return typeof window.matchMedia === "function" ? window.matchMedia(DARK_SCHEME_QUERY) : null;
}

function resolveMode(mode: ThemeMode): AppliedTheme {
  if (mode !== "system") return mode;
  return darkSchemeQuery()?.matches ? "dark" : "light";
}

function applyMode(mode: ThemeMode): void {
  document.documentElement.setAttribute("data-theme", resolveMode(mode));
  stopFollowingSystem?.();
  stopFollowingSystem = null;
  const query = mode === "system" ? darkSchemeQuery() : null;
  if (!query) return;
  const onChange = () => applyMode("system");
  query.addEventListener("change", onChange);
  stopFollowingSystem = () => query.removeEventListener("change", onChange);
}

/** The stored mode; "system" when nothing valid is stored or storage cannot be read. */
export function getThemeMode(): ThemeMode {
  try {
    const stored = window.localStorage.getItem(STORAGE_KEY);
    return isThemeMode(stored) ? stored : "system";
  } catch {
    return "system";
  }
}

/** Stores the mode (a storage failure only loses it for later loads) and applies it. */
export function setThemeMode(mode: ThemeMode): void {
  try {
    window.localStorage.setItem(STORAGE_KEY, mode);
  } catch {
    // The theme still changes for this page.
  }
  applyMode(mode);
}

/** Applies the stored mode at start-up. */
export function initTheme(): void {
  applyMode(getThemeMode());
}
