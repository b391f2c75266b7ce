// An article-writing conversation hands its newest article to the article view:
// the text after "<wechat_article>" up to "</wechat_article>" or the end.

import { isAssistant, type ChatMessage } from "./model/types";

const OPEN_TAG = "<wechat_article>";
const CLOSE_TAG = "</wechat_article>";

function answerText(message: ChatMessage): string {
  if (!isAssistant(message)) return "";
  const turns = message.turns.map((turn) => turn.text).join("");
  return turns !== "" ? turns : (message.content ?? "");
}

/** The article of the newest answer that holds one, or null when none does. */
export function latestArticle(messages: readonly ChatMessage[]): string | null {
  for (let i = messages.length - 1; i >= 0; i--) {
    const text = answerText(messages[i] as ChatMessage);
    const start = text.indexOf(OPEN_TAG);
    if (start === -1) continue;
    const rest = text.slice(start + OPEN_TAG.length);
    const end = rest.indexOf(CLOSE_TAG);
    return (end === -1 ? rest : rest.slice(0, end)).trim();
  }
  return null;
}
