// The rows of a diff view, from a unified patch or from the old and new code.

import { parsePatch, structuredPatch, type StructuredPatch } from "diff";

export type DiffRowKind = "add" | "del" | "context" | "hunk";

export interface DiffRow {
  kind: DiffRowKind;
  oldLine: number | null;
  newLine: number | null;
  text: string;
}

export interface DiffModel {
  rows: DiffRow[];
  add: number;
  del: number;
  /** The patch as copied. */
  patch: string;
}

function rowsOf(patches: StructuredPatch[]): DiffRow[] {
  const rows: DiffRow[] = [];
  for (const patch of patches) {
    for (const hunk of patch.hunks) {
      rows.push({ kind: "hunk", oldLine: null, newLine: null, text: `@@ -${hunk.oldStart},${hunk.oldLines} +${hunk.newStart},${hunk.newLines} @@` });
      let oldLine = hunk.oldStart;
      let newLine = hunk.newStart;
      for (const line of hunk.lines) {
        const mark = line[0];
        const text = line.slice(1);
        if (mark === "+") rows.push({ kind: "add", oldLine: null, newLine: newLine++, text });
        else if (mark === "-") rows.push({ kind: "del", oldLine: oldLine++, newLine: null, text });
        else if (mark === " ") rows.push({ kind: "context", oldLine: oldLine++, newLine: newLine++, text });
      }
    }
  }
  return rows;
}

const counted = (rows: DiffRow[], kind: DiffRowKind) => rows.filter((row) => row.kind === kind).length;

/** The rows of a unified patch; its counts come from its own "+" and "-" lines. Null when it cannot be read. */
export function diffFromPatch(patch: string, countLines: (patch: string) => { add: number; del: number } | null): DiffModel | null {
  try {
    const rows = rowsOf(parsePatch(patch));
    const stats = countLines(patch) ?? { add: 0, del: 0 };
    return { rows, add: stats.add, del: stats.del, patch };
  } catch {
    return null;
  }
}

/** The rows of the change from the old to the new code, counted from its hunks. */
export function diffFromCode(oldCode: string, newCode: string, fileName: string): DiffModel | null {
  try {
    const structured = structuredPatch(fileName, fileName, oldCode, newCode, undefined, undefined, { context: 3 });
    const rows = rowsOf([structured]);
    const patch = [`--- ${fileName}`, `+++ ${fileName}`, ...structured.hunks.flatMap((hunk) => [
      `@@ -${hunk.oldStart},${hunk.oldLines} +${hunk.newStart},${hunk.newLines} @@`,
      ...hunk.lines,
    ])].join("\n");
    return { rows, add: counted(rows, "add"), del: counted(rows, "del"), patch: `${patch}\n` };
  } catch {
    return null;
  }
}
