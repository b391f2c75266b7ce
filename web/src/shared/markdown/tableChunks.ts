// A long table is shown in chunks of rows, each laid out only while it is near the part of the
// page that is shown; a copy button gives the whole table.

import type { TableData } from "streamdown";
import { hastText } from "./hastText";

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

/** The items in consecutive chunks of `size`. */
export function chunksOf<T>(items: readonly T[], size: number): T[][] {
  const chunks: T[][] = [];
  for (let start = 0; start < items.length; start += size) chunks.push(items.slice(start, start + size));
  return chunks;
}
