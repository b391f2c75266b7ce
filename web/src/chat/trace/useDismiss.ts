import { useEffect, type RefObject } from "react";

/**
 * Calls `onDismiss` on Escape and on a mouse press outside the element while `active`.
 * Presses inside elements marked `data-dismiss-ignore` (the control that toggles the
 * element) are left to that control.
 */
export function useDismiss(ref: RefObject<HTMLElement>, active: boolean, onDismiss: () => void): void {
  useEffect(() => {
    if (!active) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onDismiss();
    };
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      if (!target || ref.current?.contains(target)) return;
      if (target instanceof Element && target.closest("[data-dismiss-ignore]")) return;
      onDismiss();
    };
    window.addEventListener("keydown", onKey);
    document.addEventListener("mousedown", onPress);
    return () => {
      window.removeEventListener("keydown", onKey);
      document.removeEventListener("mousedown", onPress);
    };
  }, [ref, active, onDismiss]);
}
