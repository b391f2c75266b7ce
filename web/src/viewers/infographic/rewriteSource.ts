// Rewrites the template line, the theme and the palette of an infographic source.

import { findSubKey, headerName } from "./sourceSummary";
import { DATA_HEADER, findBlock, fromLines, isBlank, isComment, THEME_HEADER, toLines, type LineRange } from "./sourceLines";

export interface SourceChoice {
  template?: string;
  theme?: string;
  palette?: string;
}

const TEMPLATE_START = /^\s*(?:infographic|template)\s/i;

function setTemplate(lines: string[], template: string): void {
  const index = lines.findIndex((line) => TEMPLATE_START.test(line));
  if (index >= 0) lines[index] = `infographic ${template}`;
  else lines.unshift(`infographic ${template}`);
}

/** Inserts a theme header where a theme belongs: before the data block, else after the first line. */
function insertThemeHeader(lines: string[], header: string): void {
  const data = lines.findIndex((line) => DATA_HEADER.test(line));
  lines.splice(data >= 0 ? data : Math.min(1, lines.length), 0, header);
}

/** A bare "theme" header with nothing but blank lines and comments below it. */
function isEmptyThemeBlock(lines: readonly string[], block: LineRange): boolean {
  if (headerName(lines[block.start] as string) !== "") return false;
  return lines.slice(block.start + 1, block.end).every((line) => isBlank(line) || isComment(line));
}

function setTheme(lines: string[], theme: string): void {
  const block = findBlock(lines, THEME_HEADER);
  if (!block) {
    if (theme !== "default") insertThemeHeader(lines, `theme ${theme}`);
    return;
  }
  lines[block.start] = theme === "default" ? "theme" : `theme ${theme}`;
  const typeLine = findSubKey(lines, block, "type");
  if (typeLine) lines.splice(typeLine.range.start, 1);
  const rest = findBlock(lines, THEME_HEADER) as LineRange;
  if (theme === "default" && isEmptyThemeBlock(lines, rest)) lines.splice(rest.start, rest.end - rest.start);
}

function setPalette(lines: string[], palette: string): void {
  let block = findBlock(lines, THEME_HEADER);
  if (!block) {
    if (palette === "default") return;
    insertThemeHeader(lines, "theme");
    block = findBlock(lines, THEME_HEADER) as LineRange;
  }
  const subKey = findSubKey(lines, block, "palette");
  const line = `  palette ${palette}`;
  if (palette === "default") {
    if (subKey) lines.splice(subKey.range.start, subKey.range.end - subKey.range.start);
  } else if (subKey) {
    lines.splice(subKey.range.start, subKey.range.end - subKey.range.start, line);
  } else {
    lines.splice(block.end, 0, line);
  }
  const rest = findBlock(lines, THEME_HEADER) as LineRange;
  if (!isEmptyThemeBlock(lines, rest)) return;
  const blankBefore = rest.start > 0 && isBlank(lines[rest.start - 1] as string);
  lines.splice(blankBefore ? rest.start - 1 : rest.start, rest.end - rest.start + (blankBefore ? 1 : 0));
}

/** The source with the given choices written into it (template, then theme, then palette). */
export function rewriteSource(text: string, choice: SourceChoice): string {
  const source = toLines(text);
  const lines = [...source.lines];
  if (choice.template !== undefined) setTemplate(lines, choice.template);
  if (choice.theme !== undefined) setTheme(lines, choice.theme);
  if (choice.palette !== undefined) setPalette(lines, choice.palette);
  return fromLines({ lines, finalBreak: source.finalBreak });
}
