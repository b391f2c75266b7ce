// What a key press in the editor does, in the order the rules are checked.

export const COMPOSITION_GRACE_MS = 100;

export interface KeyInput {
  key: string;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
  /** The event's own composing flag. */
  isComposing: boolean;
  keyCode: number;
}

export interface KeyContext {
  /** Between compositionstart and compositionend. */
  composing: boolean;
  /** When the last composition ended (ms), or null. */
  lastCompositionEnd: number | null;
  now: number;
  /** The mention or command list under the caret: not shown, shown without entries, or with entries. */
  list: "none" | "empty" | "entries";
}

export type KeyAction = "ignore" | "line-break" | "list-next" | "list-prev" | "list-pick" | "list-close" | "send" | "default";

/** An Enter that belongs to an input method: while composing, or right after a candidate was confirmed. */
export function isCompositionEnter(input: KeyInput, context: KeyContext): boolean {
  if (input.key !== "Enter") return false;
  if (context.composing || input.isComposing || input.keyCode === 229) return true;
  return context.lastCompositionEnd !== null && context.now - context.lastCompositionEnd < COMPOSITION_GRACE_MS;
}

export function keyAction(input: KeyInput, context: KeyContext): KeyAction {
  if (isCompositionEnter(input, context)) return "ignore";
  const command = input.ctrlKey || input.metaKey;
  if (input.key === "Enter" && command) return "line-break";
  if (input.key === "Escape" && context.list !== "none") return "list-close";
  if (context.list === "entries") {
    if (input.key === "ArrowDown") return "list-next";
    if (input.key === "ArrowUp") return "list-prev";
    if (input.key === "Enter") return "list-pick";
  }
  if (input.key === "Enter" && !input.shiftKey) return "send";
  return "default";
}

/** The next selected index of a list of `count` entries, moving cyclically. */
export function cycleIndex(index: number, count: number, step: 1 | -1): number {
  return count === 0 ? 0 : (index + step + count) % count;
}
