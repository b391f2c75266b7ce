// Writes the predefined byte-coded CMaps that composite fonts name without embedding them
// ("GBK-EUC-H", "90ms-RKSJ-H", ...), from the CMap files of Debian's poppler-data, as the converter
// reads them. A base CMap a file uses ("/GBK-EUC-H usecmap") is folded in beneath its own entries,
// so each table stands alone. Layout, numbers little-endian:
//   u8 count of code space ranges; each: u8 length n (1-4), n bytes low, n bytes high
//   then to the end, ranges of codes ordered by length and first code:
//     u8 length n, n bytes first code, n bytes last code (big-endian, as written), u16 first CID
// Usage: node predefined-cmaps.mjs <output folder> [<cMap folder>]
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { group, tableName } from "./outside-tables.mjs";

// The byte-coded CMaps a PDF may name, those of outside-tables.json, each as its collection's
// folder and its name ("Adobe-GB1/GBK-EUC-H"). The Unicode ones (Uni…-UCS2, -UTF16) are read from
// their codes and need no table.
const ENTRIES = group("cmaps").tables;
export const CMAPS = ENTRIES.map(tableName);
export const CMAP_SUFFIX = group("cmaps").suffix;

const hexBytes = (hex) => Uint8Array.from(hex.match(/../g) ?? [], (pair) => Number.parseInt(pair, 16));
const codeOf = (bytes) => bytes.reduce((value, byte) => value * 256 + byte, 0);

// One CMap file's code space ranges, its ranges of codes ({length, first, last, cid}) and the
// base it uses. Its notdef ranges are left out, as poppler leaves them.
export function parseCMap(text) {
  const spaces = [];
  const ranges = [];
  const base = /\/(\S+)\s+usecmap/.exec(text)?.[1] ?? null;
  const sections = /begin(codespacerange|cidrange|cidchar)([\s\S]*?)end\1/g;
  for (const [, kind, body] of text.matchAll(sections)) {
    if (kind === "cidchar") {
      for (const [, code, cid] of body.matchAll(/<([0-9a-fA-F]+)>\s+(\d+)/g)) {
        const bytes = hexBytes(code);
        ranges.push({ length: bytes.length, first: codeOf(bytes), last: codeOf(bytes), cid: Number(cid) });
      }
      continue;
    }
    for (const [, low, high, cid] of body.matchAll(/<([0-9a-fA-F]+)>\s*<([0-9a-fA-F]+)>\s*(\d+)?/g)) {
      const first = hexBytes(low), last = hexBytes(high);
      if (kind === "codespacerange") spaces.push({ low: first, high: last });
      else ranges.push({ length: first.length, first: codeOf(first), last: codeOf(last), cid: Number(cid) });
    }
  }
  return { spaces, ranges, base };
}

// `own` laid over `under`: the codes `own` maps are cut out of `under`'s ranges.
function overlay(under, own) {
  let kept = under;
  for (const range of own) {
    kept = kept.flatMap((old) => {
      if (old.length !== range.length || old.last < range.first || old.first > range.last) return [old];
      const pieces = [];
      if (old.first < range.first) pieces.push({ ...old, last: range.first - 1 });
      if (old.last > range.last) pieces.push({ ...old, first: range.last + 1, cid: old.cid + (range.last + 1 - old.first) });
      return pieces;
    });
  }
  return [...kept, ...own];
}

// A CMap with the bases it uses folded in.
export function resolveCMap(name, readCMap) {
  const map = parseCMap(readCMap(name));
  if (!map.base) return map;
  const base = resolveCMap(map.base, readCMap);
  return { spaces: map.spaces.length > 0 ? map.spaces : base.spaces, ranges: overlay(base.ranges, map.ranges), base: null };
}

export function tableOf({ spaces, ranges }) {
  const out = [spaces.length];
  for (const { low, high } of spaces) out.push(low.length, ...low, ...high);
  const sorted = [...ranges].sort((a, b) => a.length - b.length || a.first - b.first);
  const bigEndian = (value, length) => Array.from({ length }, (_, k) => Math.floor(value / 256 ** (length - 1 - k)) % 256);
  for (const { length, first, last, cid } of sorted) {
    if (cid > 0xffff) throw new Error(`CID ${cid} does not fit the table`);
    out.push(length, ...bigEndian(first, length), ...bigEndian(last, length), cid & 0xff, cid >> 8);
  }
  return Uint8Array.from(out);
}

export function writeCMaps(output, source = group("cmaps").folder) {
  mkdirSync(output, { recursive: true });
  for (const entry of ENTRIES) {
    const [collection, name] = entry.split("/");
    const readCMap = (each) => readFileSync(join(source, collection, each), "latin1");
    writeFileSync(join(output, name + CMAP_SUFFIX), tableOf(resolveCMap(name, readCMap)));
  }
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split("/").pop())) {
  const [output, source] = process.argv.slice(2);
  if (!output) {
    console.error("usage: node predefined-cmaps.mjs <output folder> [<cMap folder>]");
    process.exit(2);
  }
  writeCMaps(output, source);
}
