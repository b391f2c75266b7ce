import { useEffect } from "react";
import { typingIn } from "../shared/typingTarget";

export interface ChatShortcuts {
  toggleTerminal(): void;
  toggleTree(): void;
  leaveShare(): void;
}

/** Ctrl/⌘+`: shows or hides the terminal panel, wherever the focus is. */
export function isTerminalShortcut(event: KeyboardEvent): boolean {
  return (event.ctrlKey || event.metaKey) && event.key === "`";
}

/** Window-wide keys of the chat view: Ctrl/⌘+` terminal, Ctrl/⌘+B file tree, Escape leaves share mode. */
export function useChatShortcuts(shortcuts: ChatShortcuts): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const command = event.ctrlKey || event.metaKey;
      if (isTerminalShortcut(event)) {
        event.preventDefault();
        shortcuts.toggleTerminal();
      } else if (command && event.key.toLowerCase() === "b" && !typingIn(event.target)) {
        event.preventDefault();
        shortcuts.toggleTree();
      } else if (event.key === "Escape") {
        shortcuts.leaveShare();
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [shortcuts]);
}
