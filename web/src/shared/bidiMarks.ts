// The characters that reorder the text drawn after them (overrides, embeddings, isolates and the
// direction marks): in a name they make "报告\u202Egpj.exe" read as "报告exe.jpg". Where a name is
// shown, each of them is shown instead as a mark of its own, as code editors show them.

const BIDI_CONTROL = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;

/** A run of a name's text, or a bidirectional control shown by its code point ("U+202E"). */
export type NamePiece = { text: string } | { mark: string };

const codePointOf = (control: string) => `U+${control.codePointAt(0)!.toString(16).toUpperCase().padStart(4, "0")}`;

/** The name in pieces: its runs of text, and a mark for each bidirectional control in it. */
export function namePieces(name: string): NamePiece[] {
  const pieces: NamePiece[] = [];
  let at = 0;
  for (const found of name.matchAll(BIDI_CONTROL)) {
    if (found.index > at) pieces.push({ text: name.slice(at, found.index) });
    pieces.push({ mark: codePointOf(found[0]) });
    at = found.index + found[0].length;
  }
  if (at < name.length || pieces.length === 0) pieces.push({ text: name.slice(at) });
  return pieces;
}

/** The name as plain text for a tooltip, each bidirectional control written as "[U+202E]". */
export const withVisibleControls = (name: string): string => name.replace(BIDI_CONTROL, (control) => `[${codePointOf(control)}]`);
