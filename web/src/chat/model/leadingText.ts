const FENCE = "```";
// An opening fence line at the very end: optional line break, blanks, the fence and a language name.
const DANGLING_FENCE = /\n?[ \t]*```[\w+#.-]*\n?$/;

function countFences(text: string): number {
  return text.split(FENCE).length - 1;
}

/**
 * The turn text that goes in front of a new step. A code block the model opened
 * just before calling a tool is cut off, so that no empty block is left open.
 */
export function leadingTextOf(pending: string): string | null {
  let text = pending;
  if (countFences(text) % 2 === 1 && DANGLING_FENCE.test(text)) {
    text = text.replace(DANGLING_FENCE, "").trimEnd();
  }
  return text === "" ? null : text;
}
