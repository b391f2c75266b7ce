// The file change a step carries: its diff, or a patch embedded in its output.

import type { StepItem } from "../model/displayItems";

const BEGIN = "<!--diff-viewer:begin-->";
const END = "<!--diff-viewer:end-->";

interface Embedded {
  patch: string;
  rest: string;
}

function embeddedPatch(output: string): Embedded | null {
  const begin = output.indexOf(BEGIN);
  if (begin < 0) return null;
  const bodyStart = output.slice(begin + BEGIN.length).match(/^\r?\n/);
  if (!bodyStart) return null;
  const from = begin + BEGIN.length + bodyStart[0].length;
  const end = output.indexOf(END, from);
  if (end < 0) return null;
  const rest = (output.slice(0, begin) + output.slice(end + END.length)).replace(/(\r?\n){3,}/g, "\n\n");
  return { patch: output.slice(from, end), rest };
}

const isFileChange = (name: string) => name === "file_write" || name === "file_edit";

/** The patch of a step, or null. */
export function stepPatch(item: Pick<StepItem, "name" | "diff" | "output">): string | null {
  if (isFileChange(item.name) && item.diff) return item.diff;
  return embeddedPatch(item.output)?.patch || null;
}

/** The output as shown: without an embedded patch. */
export function shownOutput(output: string): string {
  return embeddedPatch(output)?.rest ?? output;
}
