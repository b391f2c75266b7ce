import { textField, type ChatEvent } from "./events";

/** The joined event when `next` may be folded into `previous`, else null. */
function fold(previous: ChatEvent, next: ChatEvent): ChatEvent | null {
  if (previous.type !== next.type) return null;
  switch (next.type) {
    case "text":
      // A replacing text wipes what came before it, so it is never folded into it.
      if (next.replace === true) return null;
      return { ...previous, content: textField(previous, "content") + textField(next, "content") };
    case "reasoning":
      return { ...previous, content: textField(previous, "content") + textField(next, "content") };
    case "tool_output":
      if (previous.id !== next.id) return null;
      return { ...previous, chunk: textField(previous, "chunk") + textField(next, "chunk") };
    default:
      return null;
  }
}

/** Neighbouring text, reasoning and same-call output events joined into one each. */
export function mergeNeighbours(events: readonly ChatEvent[]): ChatEvent[] {
  const merged: ChatEvent[] = [];
  for (const event of events) {
    const previous = merged[merged.length - 1];
    const joined = previous ? fold(previous, event) : null;
    if (joined) merged[merged.length - 1] = joined;
    else merged.push(event);
  }
  return merged;
}
