// The skills and SOPs the chat can refer to, and the window event that tells the
// chat view to load them again after a change.

import { fieldOf } from "./json";
import { send } from "./request";

export const CONTEXT_ITEMS_CHANGED_EVENT = "korvel:context-items-changed";

/** GET /api/context-items; the status is not looked at, field `items` of the body. */
export async function loadContextItems(): Promise<unknown> {
  const answer = await send("GET", "/api/context-items", { cache: "no-store" });
  return fieldOf(await answer.json(), "items");
}

/** Fires the change event on the window; nothing happens outside a window. */
export function notifyContextItemsChanged(): void {
  if (typeof window === "undefined") return;
  window.dispatchEvent(new Event(CONTEXT_ITEMS_CHANGED_EVENT));
}
