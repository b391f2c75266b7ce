// What the page reads from an infographic source: its template, theme and palette.

import { DATA_HEADER, findBlock, isBlank, rangeAfter, THEME_HEADER, indentOf, toLines, type LineRange } from "./sourceLines";

export interface SourceSummary {
  template: string;
  theme: string;
  palette: string;
}

const TEMPLATE_LINE = /^\s*(?:infographic|template)\s+([a-z0-9-]+)/i;

function templateOf(lines: readonly string[]): string {
  for (const line of lines) {
    const match = TEMPLATE_LINE.exec(line);
    if (match) return match[1] as string;
  }
  return "";
}

/** The sub-key `key` inside a block: its own line with an inline value, else that line and the deeper ones below. */
export function findSubKey(lines: readonly string[], block: LineRange, key: string): { range: LineRange; inline: string } | null {
  const pattern = new RegExp(`^\\s+${key}(?:\\s+(.*))?$`);
  for (let index = block.start + 1; index < block.end; index++) {
    const match = pattern.exec(lines[index] as string);
    if (!match) continue;
    const inline = (match[1] ?? "").trim();
    if (inline !== "") return { range: { start: index, end: index + 1 }, inline };
    const depth = indentOf(lines[index] as string);
    const range = rangeAfter(lines, index, (line) => isBlank(line) || indentOf(line) > depth);
    return { range: { start: index, end: Math.min(range.end, block.end) }, inline };
  }
  return null;
}

export const headerName = (line: string) => line.replace(THEME_HEADER, "").trim();

export function summarize(text: string): SourceSummary {
  const { lines } = toLines(text);
  const template = templateOf(lines);
  const block = findBlock(lines, THEME_HEADER);
  if (!block) return { template, theme: "default", palette: "default" };
  const typeLine = findSubKey(lines, block, "type");
  const theme = headerName(lines[block.start] as string) || typeLine?.inline || "default";
  const palette = findSubKey(lines, block, "palette");
  let paletteValue = palette?.inline ?? "";
  if (palette && paletteValue === "") {
    paletteValue = lines
      .slice(palette.range.start + 1, palette.range.end)
      .map((line) => /^\s*-\s*(.*)$/.exec(line)?.[1]?.trim() ?? "")
      .filter((item) => item !== "")
      .join(" ");
  }
  return { template, theme, palette: paletteValue || "default" };
}

export const dataBlockOf = (lines: readonly string[]) => findBlock(lines, DATA_HEADER);
