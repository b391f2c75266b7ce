// A block that is one fenced code block is read straight from its lines when it is long: the
// Markdown parser spends seconds on a block of 100,000 lines whose content it leaves as it is.
// Anything less plain (an indented or unclosed fence, an escape in the info string, a fence
// that closes early) is left to the parser.

export interface PlainFence {
  language: string | null;
  /** The lines between the fences. */
  code: string;
}

const OPENING = /^(`{3,}|~{3,})([^\n]*)\n/;

/** The fenced block `block` is, or null when it is anything else or anything the parser reads otherwise. */
export function plainFence(block: string): PlainFence | null {
  const opening = OPENING.exec(block);
  if (!opening) return null;
  const [line, fence, info] = opening as unknown as [string, string, string];
  const mark = fence.charAt(0);
  if ((mark === "`" && info.includes("`")) || /[\\&]/.test(info)) return null;
  const body = block.slice(line.length).trimEnd();
  const lastStart = body.lastIndexOf("\n") + 1;
  const closing = new RegExp(`^ {0,3}${mark === "`" ? "`" : "~"}{${fence.length},}[ \\t]*$`, "m");
  if (!closing.test(body.slice(lastStart))) return null;
  const code = lastStart === 0 ? "" : body.slice(0, lastStart - 1);
  if (closing.test(code) || code.includes("\0")) return null;
  return { language: info.trim().split(/\s/)[0] || null, code };
}
