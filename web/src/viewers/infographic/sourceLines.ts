// An infographic source as lines: CR LF is read as LF, and the final line break is kept.

export interface SourceLines {
  lines: string[];
  finalBreak: boolean;
}

export function toLines(text: string): SourceLines {
  const normalized = text.replace(/\r\n/g, "\n");
  const finalBreak = normalized.endsWith("\n");
  const body = finalBreak ? normalized.slice(0, -1) : normalized;
  return { lines: normalized === "" ? [] : body.split("\n"), finalBreak };
}

export function fromLines({ lines, finalBreak }: SourceLines): string {
  return lines.join("\n") + (finalBreak && lines.length > 0 ? "\n" : "");
}

export const isBlank = (line: string) => line.trim() === "";
export const isComment = (line: string) => /^\s*#/.test(line);
const isIndented = (line: string) => /^\s/.test(line);
export const indentOf = (line: string) => (/^\s*/.exec(line) as RegExpExecArray)[0].length;

/** A range of lines, `end` exclusive. */
export interface LineRange {
  start: number;
  end: number;
}

/**
 * The lines that follow `header` and belong to it by `belongs`; blank lines at the end
 * are left to whatever comes next.
 */
export function rangeAfter(lines: readonly string[], header: number, belongs: (line: string) => boolean): LineRange {
  let end = header + 1;
  let last = header + 1;
  while (end < lines.length && belongs(lines[end] as string)) {
    end += 1;
    if (!isBlank(lines[end - 1] as string)) last = end;
  }
  return { start: header, end: last };
}

const inBlock = (line: string) => isBlank(line) || isIndented(line) || isComment(line);

/** The block whose header starts unindented with `keyword` ("theme" or "data"), or null. */
export function findBlock(lines: readonly string[], header: RegExp): LineRange | null {
  const start = lines.findIndex((line) => header.test(line));
  return start < 0 ? null : rangeAfter(lines, start, inBlock);
}

export const THEME_HEADER = /^theme(\s|$)/;
export const DATA_HEADER = /^data\s*$/;
