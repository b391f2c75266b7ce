import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import postcss from "postcss";
import { describe, expect, it } from "vitest";
import { compactFontRanges, parseUnicodeRange, type CodeRange } from "./compactFontRanges";

const face = (family: string, range: string | null, weight = 400, style = "normal") =>
  `@font-face{font-family:'${family}';font-style:${style};font-weight:${weight};src:url(x.woff2) format('woff2');${range === null ? "" : `unicode-range:${range}`}}`;

function compacted(css: string): string[] {
  const root = postcss.parse(css);
  compactFontRanges(root);
  const ranges: string[] = [];
  root.walkAtRules("font-face", (rule) => {
    let value = "(none)";
    rule.walkDecls("unicode-range", (declaration) => {
      value = declaration.value;
    });
    ranges.push(value);
  });
  return ranges;
}

describe("compactFontRanges", () => {
  it.each([
    ["a gap that no face has is closed", [face("A", "U+4e00,U+4e05")], ["U+4e00-4e05"]],
    ["a gap holding another slice's code point stays", [face("A", "U+4e00,U+4e05"), face("A", "U+4e03")], ["U+4e00,U+4e05", "U+4e03"]],
    ["only the gaps free of other slices close", [face("A", "U+10,U+12,U+20"), face("A", "U+15")], ["U+10-12,U+20", "U+15"]],
    ["adjacent, overlapping and unsorted parts are joined", [face("A", "U+30-35, U+20, U+21-2f")], ["U+20-35"]],
    ["a wildcard is read as its span", [face("A", "U+4??,U+510")], ["U+400-510"]],
    ["a gap between code points two faces share stays open in both", [face("A", "U+10,U+20"), face("A", "U+10,U+20")], ["U+10,U+20", "U+10,U+20"]],
    ["another family does not keep a gap open", [face("A", "U+10,U+20"), face("B", "U+15")], ["U+10-20", "U+15"]],
    ["another weight does not keep a gap open", [face("A", "U+10,U+20"), face("A", "U+15", 700)], ["U+10-20", "U+15"]],
    ["another style does not keep a gap open", [face("A", "U+10,U+20"), face("A", "U+15", 400, "italic")], ["U+10-20", "U+15"]],
    ["a face without a range covers everything and is left alone", [face("A", null), face("A", "U+10,U+20")], ["(none)", "U+10-20"]],
    ["a range it cannot read is left as it is", [face("A", "U+10,bogus,U+20")], ["U+10,bogus,U+20"]],
  ])("%s", (_case, faces, expected) => {
    expect(compacted(faces.join(""))).toEqual(expected);
  });

  it("keeps every other rule and descriptor as it was", () => {
    const css = `.x{color:red}${face("A", "U+10,U+20")}@media print{.y{color:blue}}`;
    const root = postcss.parse(css);
    compactFontRanges(root);
    expect(root.toString()).toBe(`.x{color:red}${face("A", "U+10-20")}@media print{.y{color:blue}}`);
  });
});

/** The shipped font style sheets, read as the build reads them. */
function shippedFaces(): string {
  const require = createRequire(import.meta.url);
  const sheets = ["inter", "noto-sans-sc", "jetbrains-mono"].flatMap((font) =>
    [400, 500, 600, 700].map((weight) => readFileSync(require.resolve(`@fontsource/${font}/${weight}.css`), "utf8")),
  );
  return sheets.join("\n");
}

/** The code points of `ranges` (sorted, disjoint) that are not in `taken` (sorted, disjoint). */
function minus(ranges: readonly CodeRange[], taken: readonly CodeRange[]): CodeRange[] {
  const left: CodeRange[] = [];
  for (const [from, to] of ranges) {
    let start = from;
    for (const [takenFrom, takenTo] of taken) {
      if (takenTo < start || takenFrom > to) continue;
      if (takenFrom > start) left.push([start, takenFrom - 1]);
      start = takenTo + 1;
    }
    if (start <= to) left.push([start, to]);
  }
  return left;
}

const sorted = (ranges: readonly CodeRange[]) => [...ranges].sort((a, b) => a[0] - b[0]);

/** Whether two of the ranges share a code point. */
function selfOverlapping(ranges: readonly CodeRange[]): boolean {
  let reach = -1;
  for (const [from, to] of sorted(ranges)) {
    if (from <= reach) return true;
    reach = Math.max(reach, to);
  }
  return false;
}

/** Whether a range of `a` shares a code point with a range of `b`. */
const overlapping = (a: readonly CodeRange[], b: readonly CodeRange[]) => a.some(([from, to]) => b.some(([otherFrom, otherTo]) => from <= otherTo && otherFrom <= to));

describe("compactFontRanges on the shipped fonts", () => {
  const css = shippedFaces();
  const before = postcss.parse(css);
  const after = postcss.parse(css);
  compactFontRanges(after);
  const rangesOf = (root: postcss.Root) => {
    const faces: { group: string; ranges: CodeRange[] }[] = [];
    root.walkAtRules("font-face", (rule) => {
      const read = (name: string) => (rule.nodes ?? []).flatMap((node) => (node.type === "decl" && node.prop === name ? [node.value] : []))[0] ?? "";
      faces.push({ group: `${read("font-family")}|${read("font-weight")}|${read("font-style")}`, ranges: parseUnicodeRange(read("unicode-range")) ?? [] });
    });
    return faces;
  };
  const original = rangesOf(before);
  const compact = rangesOf(after);

  it("shortens the lists of the Chinese font by a quarter or more", () => {
    const count = (faces: typeof original) => faces.filter(({ group }) => group.includes("Noto Sans SC")).reduce((sum, { ranges }) => sum + ranges.length, 0);
    expect(count(compact)).toBeLessThan(count(original) * 0.75);
  });

  it("draws every character from the slices that have it, and gives any other character at most one slice", () => {
    const faults: string[] = [];
    for (const group of new Set(original.map((entry) => entry.group))) {
      const indices = original.flatMap((entry, index) => (entry.group === group ? [index] : []));
      const had = indices.flatMap((index) => original[index]!.ranges);
      const added = indices.flatMap((index) => {
        const lost = minus(original[index]!.ranges, compact[index]!.ranges);
        if (lost.length) faults.push(`${group}: slice ${index} lost ${lost.length} ranges`);
        return minus(compact[index]!.ranges, original[index]!.ranges);
      });
      if (overlapping(added, had)) faults.push(`${group}: a slice now covers a character another slice has`);
      if (selfOverlapping(added)) faults.push(`${group}: two slices now cover one character that none has`);
    }
    expect(faults).toEqual([]);
  });
});
