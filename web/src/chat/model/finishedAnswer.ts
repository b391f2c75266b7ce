// What the screen reader hears of a streamed answer: its text once, when it has finished, never
// a piece of it while it streams nor an answer that was already complete when it came in.

import { displayMessage } from "./displayParts";
import { isAssistant, type ChatMessage } from "./types";

/** The answer that finished between two states of the transcript, or null. */
export function finishedAnswer(before: readonly ChatMessage[], after: readonly ChatMessage[]) {
  const last = after.at(-1);
  if (!last || !isAssistant(last) || last.streaming) return null;
  const earlier = before.find((message) => message.id === last.id);
  return earlier && isAssistant(earlier) && earlier.streaming ? last : null;
}

/** The words of an answer as they read: its text parts, without the tool calls between them. */
export function answerText(message: ChatMessage): string {
  return displayMessage(message)
    .content.flatMap((part) => (part.type === "text" && part.text.trim() !== "" ? [part.text.trim()] : []))
    .join("\n\n");
}
