import { useEffect } from "react";

export interface ChatShortcuts {
  toggleTerminal(): void;
  toggleTree(): void;
  leaveShare(): void;
}

function typingIn(target: EventTarget | null): boolean {
  const element = target as HTMLElement | null;
  return !!element && (element.tagName === "INPUT" || element.tagName === "TEXTAREA" || element.isContentEditable);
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
