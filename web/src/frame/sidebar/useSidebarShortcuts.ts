import { useEffect, useRef } from "react";

export interface SidebarShortcuts {
  /** Control or Command with "n". */
  newConversation: () => void;
  /** Control or Command with "u". */
  quickSwitcher: () => void;
}

/** The key's action; the key is compared case-sensitively and nothing happens with Shift held. */
export function shortcutFor(event: Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "shiftKey">) {
  if (!(event.ctrlKey || event.metaKey) || event.shiftKey) return null;
  if (event.key === "n") return "newConversation" as const;
  if (event.key === "u") return "quickSwitcher" as const;
  return null;
}

export function useSidebarShortcuts(actions: SidebarShortcuts): void {
  const latest = useRef(actions);
  latest.current = actions;
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const action = shortcutFor(event);
      if (action === null) return;
      event.preventDefault();
      latest.current[action]();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);
}
