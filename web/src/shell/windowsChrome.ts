import { usesWindowsChrome } from "./platform";

/** Marks the body for the Windows layout, whose headers keep room for the own window buttons. */
export function markWindowsChrome(): void {
  if (usesWindowsChrome()) document.body.classList.add("win-deco");
}
