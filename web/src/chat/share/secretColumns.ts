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

/**
 * The cells of a Markdown table line at `offset`, each trimmed. A line that starts with a pipe
 * has no cell before it; in a table whose lines do (`piped`), what stands before the first pipe
 * is text pasted before the table, no cell either.
 */
function cellsOf(line: string, offset: number, piped = false): Span[] {
  const cells: Span[] = [];
  let start = piped || line.indexOf("|") === line.search(/\S/) ? line.indexOf("|") + 1 : 0;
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
    // The separator line tells whether the table's lines start with a pipe.
    const piped = /^[ \t]*\|/.test(line(i + 1));
    const header = cellsOf(line(i), lines[i]!.start, piped);
    const headerStart = lines[i]!.start + (piped ? line(i).indexOf("|") : 0);
    found.headers.push({ start: headerStart, end: lines[i + 1]!.end });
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

// The most columns and rows a cell spans, as browsers clamp them.
const MOST_COLUMNS = 1000;
const MOST_ROWS = 65534;

function spanOf(cell: Element, name: "colspan" | "rowspan", most: number, zero: number): number {
  const value = Number.parseInt(cell.getAttribute(name) ?? "", 10);
  if (value === 0) return zero;
  return Number.isNaN(value) || value < 1 ? 1 : Math.min(value, most);
}

/**
 * Each row's cells by the columns they cover, laid out as a table lays them out: a cell spanning
 * rows takes its columns in the rows below it (within its row group), and a row's next cell
 * goes to the first column still free.
 */
function tableGrid(rows: readonly Element[]): Array<Map<number, Element>> {
  const grid = rows.map(() => new Map<number, Element>());
  // How many rows of its group each row starts: itself and those after it.
  const left = rows.map(() => 1);
  for (let index = rows.length - 2; index >= 0; index--)
    if (rows[index + 1]!.parentElement === rows[index]!.parentElement) left[index] = left[index + 1]! + 1;
  rows.forEach((row, index) => {
    let column = 0;
    for (const cell of cellsOfRow(row)) {
      while (grid[index]!.has(column)) column++;
      const columns = spanOf(cell, "colspan", MOST_COLUMNS, 1);
      const spanned = Math.min(spanOf(cell, "rowspan", MOST_ROWS, left[index]!), left[index]!);
      for (let down = 0; down < spanned; down++)
        for (let across = 0; across < columns; across++) grid[index + down]!.set(column + across, cell);
      column += columns;
    }
  });
  return grid;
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
    const grid = tableGrid(rows);
    const labels = grid[rows.indexOf(header)]!;
    headerCells.push(...new Set(labels.values()));
    const columns = [...labels].filter(([, cell]) => isSecretColumnLabel(cell.textContent ?? "")).map(([column]) => column);
    const covered = new Set<Element>();
    for (const cells of grid.slice(rows.indexOf(header) + 1)) {
      for (const column of columns) {
        const cell = cells.get(column);
        if (cell && cell !== labels.get(column) && !keepsColumnValue((cell.textContent ?? "").trim())) covered.add(cell);
      }
    }
    covered.forEach(cover);
  }
  return headerCells;
}
