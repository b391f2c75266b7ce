// A long table is shown in chunks of rows, each laid out only while it is near the part of the
// page that is shown; a copy button gives the whole table.

import remarkParse from "remark-parse";
import type { TableData } from "streamdown";
import { unified, type PluggableList } from "unified";
import { hastText } from "./hastText";
import { REMARK_PLUGINS } from "./markdownPlugins";

/** Rows per chunk of a long table. */
export const ROW_CHUNK = 50;
/** A table of more body rows than this is long. */
export const LONG_TABLE_ROWS = 200;

export interface TableNode {
  type: string;
  tagName?: string;
  value?: string;
  children?: TableNode[];
}

const elements = (node: TableNode | undefined, tagName: string) => (node?.children ?? []).filter((child) => child.tagName === tagName);

/** The body rows of a table node, or of a body node. */
export function bodyRows(node: TableNode | undefined): TableNode[] {
  if (node?.tagName === "tbody") return elements(node, "tr");
  return elements(node, "tbody").flatMap((body) => elements(body, "tr"));
}

/** The header and body cells of a table node as text. */
export function tableDataOf(node: TableNode | undefined): TableData {
  const cellTexts = (row: TableNode) => (row.children ?? []).filter((cell) => cell.tagName === "th" || cell.tagName === "td").map((cell) => hastText(cell));
  const headerRow = elements(node, "thead").flatMap((head) => elements(head, "tr"))[0];
  return { headers: headerRow ? cellTexts(headerRow) : [], rows: bodyRows(node).map(cellTexts) };
}

/** A table's Markdown source: its header and delimiter lines, and one line per body row. */
export interface TableSource {
  head: string;
  rows: string[];
}

const DELIMITER_ROW = /^ {0,3}\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?\s*$/;
const PIPED_LINE = /^ {0,3}\|/;

/** The renderer's Markdown parser. */
const tableParser = unified().use(remarkParse).use(REMARK_PLUGINS as PluggableList);

/** Whether the parser reads the head as a table: a delimiter row of as many cells as the header, for one. */
const isTableHead = (head: string) => {
  const [only, ...rest] = tableParser.parse(head).children;
  return only?.type === "table" && rest.length === 0;
};

/**
 * The block `block` as a table of more body rows than `minRows`, each row a line of its own that
 * begins with a pipe (so that any run of its rows under the same head is read as that table's
 * rows); null for any other block, and for lines that look like a table but that the parser does
 * not read as one.
 */
export function tableSource(block: string, minRows = LONG_TABLE_ROWS): TableSource | null {
  const lines = block.trimEnd().split("\n");
  const [header, delimiter, ...rows] = lines;
  if (header === undefined || delimiter === undefined || rows.length <= minRows) return null;
  if (!PIPED_LINE.test(header) || !DELIMITER_ROW.test(delimiter) || !rows.every((row) => PIPED_LINE.test(row))) return null;
  const head = `${header}\n${delimiter}`;
  return isTableHead(head) ? { head, rows } : null;
}

/** The items in consecutive chunks of `size`. */
export function chunksOf<T>(items: readonly T[], size: number): T[][] {
  const chunks: T[][] = [];
  for (let start = 0; start < items.length; start += size) chunks.push(items.slice(start, start + size));
  return chunks;
}

interface MarkdownNode {
  type: string;
  value?: string;
  children?: MarkdownNode[];
}

/** The text of a Markdown syntax node as shown: its own value, or its children's; a tag of raw HTML shows none. */
const markdownText = (node: MarkdownNode): string => (node.type === "html" ? "" : (node.value ?? (node.children ?? []).map(markdownText).join("")));

/** The header and body cells of a table's source as text, as the table shows them. */
export function tableDataOfSource({ head, rows }: TableSource): TableData {
  const tree = tableParser.parse(`${head}\n${rows.join("\n")}\n`) as MarkdownNode;
  const table = tree.children?.find((node) => node.type === "table");
  const [headers = [], ...body] = (table?.children ?? []).map((row) => (row.children ?? []).map(markdownText));
  // A row has as many cells as the header, as the table draws it: missing ones empty, extra ones dropped.
  return { headers, rows: body.map((cells) => Array.from(headers, (_, index) => cells[index] ?? "")) };
}
