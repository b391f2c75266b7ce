// Which platform the page runs on, as far as the layout cares.
import { hasShellBridge } from "./core";

const FORCE_WINDOWS_KEY = "force-win";

/** True when the page runs inside the desktop shell. */
export function isInShell(): boolean {
  return hasShellBridge();
}

export function isMacShell(): boolean {
  return isInShell() && /mac/i.test(navigator.userAgent);
}

function windowsLayoutForced(): boolean {
  try {
    return window.localStorage.getItem(FORCE_WINDOWS_KEY) === "1";
  } catch {
    return false;
  }
}

/** Whether the page draws its own title-bar buttons (the Windows layout). */
export function usesWindowsChrome(): boolean {
  return windowsLayoutForced() || (isInShell() && /win/i.test(navigator.userAgent));
}
