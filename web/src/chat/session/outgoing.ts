// How a typed message becomes what is sent: the quote in front, the context
// paths it names, and the title of a conversation it starts.

import type { ContextItem } from "../model/contextItem";
import { splitDirectives } from "../model/directives";

export type { ContextItem };

export interface Quote {
  text: string;
  messageId: string;
}

const QUOTE_CHARS = 200;
const TITLE_CHARS = 30;

/** The message with the quote's first characters as a "> " block in front. */
export function withQuote(text: string, quote: Quote | null): string {
  if (!quote) return text;
  const cut = quote.text.length > QUOTE_CHARS ? `${quote.text.slice(0, QUOTE_CHARS)}…` : quote.text;
  return `> ${cut.replace(/\n/g, "\n> ")}\n\n${text}`;
}

/** The title of a conversation that a message starts. */
export function titleFor(text: string, fallback: string): string {
  const title = text.trim().slice(0, TITLE_CHARS).trim();
  return title === "" ? fallback : title;
}

/** The paths of the context a message names, in order, without duplicates. */
export function contextPathsOf(message: string, items: readonly ContextItem[]): string[] {
  const paths: string[] = [];
  const add = (path: string | undefined) => {
    if (path && !paths.includes(path)) paths.push(path);
  };
  const byName = (name: string | undefined) => items.find((item) => item.name === name)?.path;
  for (const piece of splitDirectives(message)) {
    if (piece.kind !== "directive") continue;
    const { type, label, settings } = piece.directive;
    if (label.startsWith("@")) add(byName(label.slice(1)));
    else if (type === "file") add(settings.path);
    else if (type === "skill" || type === "sop") add(byName(settings.name));
  }
  return paths;
}
