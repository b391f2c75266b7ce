// The title of a skill or SOP document as a file read returns it: an optional
// bracketed "total_lines" line, then front matter or a "# " heading.

const TOTAL_LINES = /^[ \t]*\[[^\n\]]*total_lines[^\n]*\][ \t]*(\r?\n|$)/;

/** The output without its leading bracketed total_lines line. */
export function withoutLineCount(output: string): string {
  return output.replace(TOTAL_LINES, "");
}

const unquote = (value: string) => value.trim().replace(/^(["'])(.*)\1$/, "$2").trim();

function frontMatterField(block: string, key: string): string {
  const line = block.split(/\r?\n/).find((entry) => entry.trimStart().startsWith(`${key}:`));
  return line ? unquote(line.slice(line.indexOf(":") + 1)) : "";
}

/** The front-matter `title` (else `name`), else the first "# " heading; "" when there is none. */
export function documentTitle(output: string): string {
  const text = withoutLineCount(output).replace(/^\uFEFF/, "");
  const front = /^---[ \t]*\r?\n([\s\S]*?)\r?\n---[ \t]*(\r?\n|$)/.exec(text);
  if (front) {
    const title = frontMatterField(front[1] ?? "", "title") || frontMatterField(front[1] ?? "", "name");
    if (title) return title;
  }
  const heading = /^# +(.+)$/m.exec(text);
  return heading ? (heading[1] ?? "").trim() : "";
}
