// Shorter unicode-range lists for the shipped font slices.
//
// A CJK font cut into slices by how often each character is used gives every slice a list of
// thousands of single code points, because the characters of one slice are scattered among
// those of the others. WebKit copies a face's whole list for every font size and weight the
// page draws with, which costs megabytes on a page of plain text. Most of the gaps in a slice's
// list hold code points that no slice of the family has at all; closing those gaps shortens the
// lists by a third without moving any character that a slice has to another slice.
//
// A gap is closed only when no face of the same family, weight, style and stretch has a code
// point in it, and not when another face has both its ends too (slices that overlap would
// both close it). A character that no slice has is then covered by at most one slice (the one
// whose list was joined around it); the browser may fetch that slice once, finds no glyph in
// it and falls back as before.
import postcss, { type AtRule, type Root } from "postcss";
import type { Plugin } from "vite";

/** A closed interval of code points. */
export type CodeRange = readonly [from: number, to: number];

const RANGE = /^u\+([0-9a-f?]{1,6})(?:-([0-9a-f]{1,6}))?$/i;

/** The code points of a unicode-range value, sorted and joined; null when a part is not a range. */
export function parseUnicodeRange(value: string): CodeRange[] | null {
  const ranges: [number, number][] = [];
  for (const part of value.split(",")) {
    const match = RANGE.exec(part.trim());
    if (!match) return null;
    const [, first = "", last] = match;
    if (first.includes("?") && last !== undefined) return null;
    const from = parseInt(first.replaceAll("?", "0"), 16);
    const to = last === undefined ? parseInt(first.replaceAll("?", "f"), 16) : parseInt(last, 16);
    if (to < from) return null;
    ranges.push([from, to]);
  }
  return joinOverlapping(ranges);
}

function joinOverlapping(ranges: [number, number][]): CodeRange[] {
  ranges.sort((a, b) => a[0] - b[0]);
  const joined: [number, number][] = [];
  for (const [from, to] of ranges) {
    const last = joined.at(-1);
    if (last && from <= last[1] + 1) last[1] = Math.max(last[1], to);
    else joined.push([from, to]);
  }
  return joined;
}

function formatUnicodeRange(ranges: readonly CodeRange[]): string {
  return ranges.map(([from, to]) => (from === to ? `U+${from.toString(16)}` : `U+${from.toString(16)}-${to.toString(16)}`)).join(",");
}

/** Whether any code point strictly between `after` and `before` lies in the sorted, joined `owned`. */
function ownedBetween(owned: readonly CodeRange[], after: number, before: number): boolean {
  // The first range that ends past `after`.
  let low = 0;
  let high = owned.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if ((owned[middle] as CodeRange)[1] <= after) low = middle + 1;
    else high = middle;
  }
  const next = owned[low];
  return next !== undefined && Math.max(next[0], after + 1) < before;
}

/** The code points of `faces` that more than one of them has, sorted and joined. */
function sharedPoints(faces: readonly (readonly CodeRange[])[]): CodeRange[] {
  // How many faces start (+1) and stop (-1) having code points at each place.
  const steps = new Map<number, number>();
  for (const ranges of faces)
    for (const [from, to] of ranges) {
      steps.set(from, (steps.get(from) ?? 0) + 1);
      steps.set(to + 1, (steps.get(to + 1) ?? 0) - 1);
    }
  const shared: [number, number][] = [];
  let depth = 0;
  let start = 0;
  for (const [at, step] of [...steps].sort((a, b) => a[0] - b[0])) {
    const was = depth;
    depth += step;
    if (was < 2 && depth >= 2) start = at;
    else if (was >= 2 && depth < 2) shared.push([start, at - 1]);
  }
  return shared;
}

const has = (ranges: readonly CodeRange[], point: number) => ownedBetween(ranges, point - 1, point + 1);

/**
 * The face's ranges with every gap closed that holds no code point of `owned` (all the faces of
 * its group, this one included) and that no other face could close as well: one that has both
 * ends of the gap (`shared` holds the code points of more than one face).
 */
function closeUnownedGaps(ranges: readonly CodeRange[], owned: readonly CodeRange[], shared: readonly CodeRange[]): CodeRange[] {
  const closed: [number, number][] = [];
  for (const [from, to] of ranges) {
    const last = closed.at(-1);
    if (last && !ownedBetween(owned, last[1], from) && !(has(shared, last[1]) && has(shared, from))) last[1] = to;
    else closed.push([from, to]);
  }
  return closed;
}

const descriptor = (face: AtRule, name: string) => {
  let value = "";
  face.each((node) => {
    if (node.type === "decl" && node.prop.toLowerCase() === name) value = node.value;
  });
  return value;
};

/** Faces that the browser picks among by unicode-range alone. */
const groupOf = (face: AtRule) =>
  ["font-family", "font-weight", "font-style", "font-stretch"].map((name) => descriptor(face, name).replace(/["']/g, "").trim().toLowerCase()).join("|");

/** Rewrites the unicode-range of every @font-face in `root` that has one. */
export function compactFontRanges(root: Root): void {
  const groups = new Map<string, { face: AtRule; ranges: CodeRange[] }[]>();
  root.walkAtRules(/^font-face$/i, (face) => {
    const ranges = parseUnicodeRange(descriptor(face, "unicode-range"));
    if (!ranges) return;
    const group = groups.get(groupOf(face)) ?? [];
    group.push({ face, ranges });
    groups.set(groupOf(face), group);
  });
  for (const faces of groups.values()) {
    const owned = joinOverlapping(faces.flatMap(({ ranges }) => ranges.map(([from, to]) => [from, to] as [number, number])));
    const shared = sharedPoints(faces.map(({ ranges }) => ranges));
    for (const { face, ranges } of faces) {
      const value = formatUnicodeRange(closeUnownedGaps(ranges, owned, shared));
      face.walkDecls(/^unicode-range$/i, (declaration) => {
        declaration.value = value;
      });
    }
  }
}

/** The Vite plugin: compacts the font faces of each style sheet once its imports are in, before it is hashed. */
export function compactFontRangesPlugin(): Plugin {
  return {
    name: "compact-font-ranges",
    apply: "build",
    transform(code, id) {
      if (!/\.css(?:$|\?)/.test(id) || !code.includes("@font-face")) return null;
      const root = postcss.parse(code, { from: id });
      compactFontRanges(root);
      return { code: root.toString(), map: null };
    },
  };
}
