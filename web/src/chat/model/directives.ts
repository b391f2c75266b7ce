// Directives in a message: a colon, a lower-case type, a bracketed label and an
// optional braced settings part, for example ":file[notes.md]{path=/w/notes.md}" or
// ":skill[写作]{name=writer}". The composer writes them for its chips and attached
// documents; the transcript, the queue and the outgoing context read them back.

export interface Directive {
  type: string;
  label: string;
  settings: Record<string, string>;
}

export type MessagePiece = { kind: "text"; text: string } | { kind: "directive"; directive: Directive };

const DIRECTIVE = /:([a-z][a-z0-9_-]*)\[([^\]\n]*)\](?:\{([^}\n]*)\})?/g;
const SETTING = /([A-Za-z_][\w-]*)=(?:"([^"]*)"|'([^']*)'|([^\s"']+))/g;

function parseSettings(text: string | undefined): Record<string, string> {
  const settings: Record<string, string> = {};
  for (const match of (text ?? "").matchAll(SETTING)) {
    settings[match[1] as string] = match[2] ?? match[3] ?? match[4] ?? "";
  }
  return settings;
}

/** The text cut at its directives. */
export function splitDirectives(text: string): MessagePiece[] {
  const pieces: MessagePiece[] = [];
  let last = 0;
  for (const match of text.matchAll(DIRECTIVE)) {
    const start = match.index ?? 0;
    if (start > last) pieces.push({ kind: "text", text: text.slice(last, start) });
    pieces.push({
      kind: "directive",
      directive: { type: match[1] as string, label: match[2] as string, settings: parseSettings(match[3]) },
    });
    last = start + match[0].length;
  }
  if (last < text.length) pieces.push({ kind: "text", text: text.slice(last) });
  return pieces;
}

/** The text with every directive replaced by its label. */
export function withLabels(text: string): string {
  return splitDirectives(text)
    .map((piece) => (piece.kind === "text" ? piece.text : piece.directive.label))
    .join("");
}

export type ContextType = "skill" | "sop";

export const fileDirective = (relPath: string, absPath: string) => `:file[${relPath}]{path=${absPath}}`;

export const contextDirective = (type: ContextType, title: string, name: string) => `:${type}[${title}]{name=${name}}`;

/** The token naming an attached document; "]" is taken out of the name so the token stays whole. */
export const documentToken = (name: string) => `:document[${name.replaceAll("]", "")}]`;

/** The message sent: the trimmed text, then after an empty line the tokens of the attached documents. */
export function composeMessage(text: string, documentNames: readonly string[]): string {
  const tokens = documentNames.map(documentToken).join(" ");
  return [text.trim(), tokens].filter((part) => part !== "").join("\n\n");
}
