// Tables whose header names a secret ("密码", "API Key"): the cells under that label are
// covered, in that column only. A header row is read cell by cell, never as labels and values
// side by side, since its cells are all labels.

import { isSecretColumnLabel, keepsColumnValue, MASK } from "./secretPatterns";

/** A span [start, end) of a text. */
export interface Span {
  start: number;
  end: number;
}

const SEPARATOR_LINE = /^[ \t]*\|?[ \t]*:?-{2,}:?[ \t]*(?:\|[ \t]*:?-{2,}:?[ \t]*)*\|?[ \t]*$/;

/** The cells of a Markdown table line at `offset`, each trimmed. */
function cellsOf(line: string, offset: number): Span[] {
  const cells: Span[] = [];
  let start = line.indexOf("|") === line.search(/\S/) ? line.indexOf("|") + 1 : 0;
  for (let at = start; at <= line.length; at++) {
    if (at < line.length && (line[at] !== "|" || line[at - 1] === "\\")) continue;
    const text = line.slice(start, at);
    if (at < line.length || text.trim() !== "") {
      const lead = text.length - text.trimStart().length;
      cells.push({ start: offset + start + lead, end: offset + start + lead + text.trim().length });
    }
    start = at + 1;
  }
  return cells;
}

/**
 * The Markdown tables of a text: their header and separator lines (`headers`), every header
 * cell (`headerCells`), and the cells under a secret label (`secrets`).
 */
export function markdownTableSpans(text: string): { headers: Span[]; headerCells: Span[]; secrets: Span[] } {
  const lines: Span[] = [];
  for (let start = 0; start <= text.length; ) {
    const end = text.indexOf("\n", start);
    lines.push({ start, end: end < 0 ? text.length : end });
    if (end < 0) break;
    start = end + 1;
  }
  const line = (i: number) => text.slice(lines[i]!.start, lines[i]!.end);
  const found = { headers: [] as Span[], headerCells: [] as Span[], secrets: [] as Span[] };
  for (let i = 0; i + 1 < lines.length; i++) {
    if (!line(i).includes("|") || !SEPARATOR_LINE.test(line(i + 1)) || !line(i + 1).includes("|")) continue;
    const header = cellsOf(line(i), lines[i]!.start);
    found.headers.push({ start: lines[i]!.start, end: lines[i + 1]!.end });
    found.headerCells.push(...header);
    const columns = header.flatMap((cell, column) => (isSecretColumnLabel(text.slice(cell.start, cell.end)) ? [column] : []));
    let row = i + 2;
    for (; row < lines.length && line(row).includes("|"); row++) {
      const cells = cellsOf(line(row), lines[row]!.start);
      for (const column of columns) {
        const cell = cells[column];
        if (cell && !keepsColumnValue(text.slice(cell.start, cell.end))) found.secrets.push(cell);
      }
    }
    i = row - 1;
  }
  return found;
}

const cellsOfRow = (row: Element) => [...row.children].filter((cell) => cell.tagName === "TD" || cell.tagName === "TH");

/** A rendered table's header row: the last row of its head, else a first row of header cells only. */
function headerRow(rows: Element[]): Element | undefined {
  const inHead = rows.filter((row) => row.parentElement?.tagName === "THEAD");
  if (inHead.length > 0) return inHead.at(-1);
  const first = rows[0];
  return first && cellsOfRow(first).length > 0 && cellsOfRow(first).every((cell) => cell.tagName === "TH") ? first : undefined;
}

/** Each cell of a row by the column it starts in (a cell spanning columns counts for each). */
function cellsByColumn(row: Element): Map<number, Element> {
  const byColumn = new Map<number, Element>();
  let column = 0;
  for (const cell of cellsOfRow(row)) {
    const span = Math.max(1, Number(cell.getAttribute("colspan")) || 1);
    for (let i = 0; i < span; i++) byColumn.set(column + i, cell);
    column += span;
  }
  return byColumn;
}

function cover(cell: Element): void {
  const walker = cell.ownerDocument.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
  let first = true;
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    if (node.data === "") continue;
    node.data = first ? MASK : "";
    first = false;
  }
}

/**
 * Covers the cells under a secret label in each rendered table below `root`, and answers every
 * header row's cells, which the caller reads one by one.
 */
export function maskSecretColumns(root: ParentNode): Element[] {
  const headerCells: Element[] = [];
  for (const table of root.querySelectorAll("table")) {
    const rows: Element[] = [...table.querySelectorAll("tr")].filter((row) => row.closest("table") === table);
    const header = headerRow(rows);
    if (!header) continue;
    headerCells.push(...cellsOfRow(header));
    const columns = [...cellsByColumn(header)].filter(([, cell]) => isSecretColumnLabel(cell.textContent ?? "")).map(([column]) => column);
    for (const row of rows.slice(rows.indexOf(header) + 1)) {
      const cells = cellsByColumn(row);
      for (const column of columns) {
        const cell = cells.get(column);
        if (cell && !keepsColumnValue((cell.textContent ?? "").trim())) cover(cell);
      }
    }
  }
  return headerCells;
}
