import { describe, expect, it } from "vitest";
import { diffFromCode, diffFromPatch } from "./diffRows";
import { patchStats } from "../../shared/patchStats";

const PATCH = "--- a/x.ts\n+++ b/x.ts\n@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n";

describe("diff rows", () => {
  it("numbers the lines of a patch on both sides", () => {
    const model = diffFromPatch(PATCH, patchStats);
    expect(model?.rows).toEqual([
      { kind: "hunk", oldLine: null, newLine: null, text: "@@ -1,3 +1,3 @@" },
      { kind: "context", oldLine: 1, newLine: 1, text: "a" },
      { kind: "del", oldLine: 2, newLine: null, text: "b" },
      { kind: "add", oldLine: null, newLine: 2, text: "B" },
      { kind: "context", oldLine: 3, newLine: 3, text: "c" },
    ]);
    expect([model?.add, model?.del]).toEqual([1, 1]);
  });

  it("counts a new file's lines", () => {
    const model = diffFromPatch("--- /dev/null\n+++ b/n.md\n@@ -0,0 +1,2 @@\n+# A\n+b\n", patchStats);
    expect(model?.rows.map((row) => [row.kind, row.newLine])).toEqual([["hunk", null], ["add", 1], ["add", 2]]);
    expect([model?.add, model?.del]).toEqual([2, 0]);
  });

  it("computes the change between two texts and counts its hunks", () => {
    const model = diffFromCode("a\nb\nc\n", "a\nc\nd\n", "x.txt");
    expect(model?.rows.filter((row) => row.kind !== "context" && row.kind !== "hunk").map((row) => `${row.kind} ${row.text}`)).toEqual([
      "del b",
      "add d",
    ]);
    expect([model?.add, model?.del]).toEqual([1, 1]);
    expect(model?.patch).toContain("-b\n");
  });

  it("gives nothing for a patch it cannot read", () => {
    expect(diffFromPatch("@@ -1,2 +1,2 @@\n+a\n", patchStats)).toBeNull();
  });
});
