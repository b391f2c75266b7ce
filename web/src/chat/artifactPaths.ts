import { isAssistant, type ChatMessage } from "./model/types";

/** Every file card of the conversation's answers, once each, the newest first. */
export function artifactPaths(messages: readonly ChatMessage[]): string[] {
  const newestFirst = messages
    .filter(isAssistant)
    .flatMap((message) => message.turns.flatMap((turn) => turn.fileCards))
    .reverse();
  return [...new Set(newestFirst)];
}
