// Masking what should not leave the machine in a shared picture (what counts is listed in
// secretPatterns). Secrets are looked for in the whole text below the card, its blocks read
// with a line break between them, so that one split over several text nodes (highlighted code,
// bold Markdown, characters revealed one by one) is found, and so is a label whose value
// stands in the next table cell or paragraph. Tables whose header names a secret have that
// column covered (secretColumns).

import { markdownTableSpans, maskSecretColumns, type Span } from "./secretColumns";
import { MASK, SECRET_PATTERNS, type SecretPattern } from "./secretPatterns";

export { MASK };

/** A piece of text to cover, [start, end), and the text put in its place. */
interface SecretRange {
  start: number;
  end: number;
  with: string;
}

function rangesOf(text: string, { pattern, with: replacement = MASK, keeps }: SecretPattern): SecretRange[] {
  return [...text.matchAll(pattern)].flatMap((match) => {
    const groups = Object.values(match.indices?.groups ?? {});
    const spans = groups.length > 0 ? groups : [match.indices![0]];
    return spans.flatMap((span) =>
      span && !keeps?.(text.slice(span[0], span[1])) ? [{ start: span[0], end: span[1], with: replacement }] : [],
    );
  });
}

/** What the patterns find in `text`, its ranges moved by `offset`. */
function patternRanges(text: string, offset = 0): SecretRange[] {
  return Object.values(SECRET_PATTERNS).flatMap((rule) =>
    rangesOf(text, rule).map((range) => ({ ...range, start: range.start + offset, end: range.end + offset })),
  );
}

/** The text with the spans turned to blanks (line breaks kept), so that no pattern reads them. */
function blankedOut(text: string, spans: readonly Span[]): string {
  let out = "";
  let at = 0;
  for (const { start, end } of spans) {
    out += text.slice(at, start) + text.slice(start, end).replace(/[^\n]/g, " ");
    at = end;
  }
  return out + text.slice(at);
}

/** The secrets in a text, in order and not overlapping (overlapping finds are covered as one). */
function secretRanges(text: string): SecretRange[] {
  // A table's header line is read cell by cell: its cells are labels, none the value of another.
  const tables = markdownTableSpans(text);
  const found = [
    ...patternRanges(tables.headers.length > 0 ? blankedOut(text, tables.headers) : text),
    ...tables.headerCells.flatMap((cell) => patternRanges(text.slice(cell.start, cell.end), cell.start)),
    ...tables.secrets.map((span) => ({ ...span, with: MASK })),
  ].sort((a, b) => a.start - b.start || b.end - a.end);
  const merged: SecretRange[] = [];
  for (const range of found) {
    const last = merged.at(-1);
    if (last && range.start < last.end) {
      if (range.end > last.end) last.end = range.end;
      if (range.with !== last.with) last.with = MASK;
    } else {
      merged.push({ ...range });
    }
  }
  return merged;
}

/** The part [from, to) of `text` with the ranges covered; a range's replacement goes where it starts. */
function coveredSlice(text: string, ranges: readonly SecretRange[], from: number, to: number): string {
  let out = "";
  let at = from;
  for (const range of ranges) {
    if (range.end <= from || range.start >= to) continue;
    const start = Math.max(range.start, from);
    out += text.slice(at, start);
    if (range.start >= from) out += range.with;
    at = Math.min(range.end, to);
  }
  return out + text.slice(at, to);
}

/** The text with every sensitive piece masked. */
export function maskSensitive(text: string): string {
  return coveredSlice(text, secretRanges(text), 0, text.length);
}

const BLOCKS = new Set(
  "ADDRESS ARTICLE ASIDE BLOCKQUOTE CAPTION DD DETAILS DIV DL DT FIELDSET FIGCAPTION FIGURE FOOTER FORM H1 H2 H3 H4 H5 H6 HEADER HR LI MAIN NAV OL P PRE SECTION SUMMARY TABLE TBODY TD TFOOT TH THEAD TR UL".split(" "),
);
// Elements whose own text is only the blanks between their children, never shown.
const LAYOUT_ONLY = new Set("DL OL TABLE TBODY TFOOT THEAD TR UL".split(" "));

function blockOf(node: Node, root: Node): Node {
  let element = node.parentElement;
  while (element && element !== root && !BLOCKS.has(element.tagName)) element = element.parentElement;
  return element ?? root;
}

/** A text node and where its text lies in the text of the whole card. */
interface Piece {
  node: Text;
  from: number;
  to: number;
}

/**
 * The text below `root` as one text, a line break between blocks and at each `<br>`, and where
 * each node's text lies in it; what lies below the `skipped` elements is left out.
 */
function readText(root: Node, skipped: ReadonlySet<Node>): { text: string; pieces: Piece[] } {
  const walker = root.ownerDocument!.createTreeWalker(root, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT, {
    acceptNode: (node) => (skipped.has(node) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT),
  });
  const pieces: Piece[] = [];
  let text = "";
  let lastBlock: Node | null = null;
  let lineBroken = false;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.nodeType === Node.ELEMENT_NODE) {
      lineBroken ||= (node as Element).tagName === "BR";
      continue;
    }
    const textNode = node as Text;
    if (textNode.parentElement && LAYOUT_ONLY.has(textNode.parentElement.tagName)) continue;
    const block = blockOf(textNode, root);
    if (pieces.length > 0 && (lineBroken || block !== lastBlock)) text += "\n";
    pieces.push({ node: textNode, from: text.length, to: text.length + textNode.data.length });
    text += textNode.data;
    lastBlock = block;
    lineBroken = false;
  }
  return { text, pieces };
}

/** Masks the text below `root`, each secret across all the text nodes it spans. */
export function maskSensitiveText(root: Element): void {
  // Header rows are read cell by cell: their cells are labels, none the value of another.
  const headerCells = maskSecretColumns(root);
  maskRead(readText(root, new Set(headerCells)));
  for (const cell of headerCells) maskRead(readText(cell, new Set()));
}

function maskRead({ text, pieces }: { text: string; pieces: Piece[] }): void {
  const ranges = secretRanges(text);
  if (ranges.length === 0) return;
  // A range that starts on a line break put between blocks starts in the next node, so that its replacement shows.
  let next = 0;
  for (const range of ranges) {
    while (next < pieces.length && pieces[next]!.to <= range.start) next++;
    if (next < pieces.length) range.start = Math.max(range.start, pieces[next]!.from);
  }
  for (const { node, from, to } of pieces) {
    const masked = coveredSlice(text, ranges, from, to);
    if (masked !== node.data) node.data = masked;
  }
}
