// Writes the CID-to-Unicode tables of the character collections that CID fonts name, from the
// cidToUnicode files of Debian's poppler-data (one line a CID, the code point in hex, empty for
// none), as the converter reads them: three bytes a CID, the code point little-endian, 0 for none.
// The collections are those of outside-tables.json.
// Usage: node cid-to-unicode.mjs <output folder> [<cidToUnicode folder>]
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { group, tableNames } from "./outside-tables.mjs";

export const COLLECTIONS = tableNames("collections");
export const TABLE_SUFFIX = group("collections").suffix;

export function tableOf(text) {
  const lines = text.split("\n");
  while (lines.length > 0 && lines.at(-1).trim() === "") lines.pop();
  const table = new Uint8Array(lines.length * 3);
  lines.forEach((line, cid) => {
    const first = line.trim().split(/\s+/)[0];
    const codePoint = first ? Number.parseInt(first, 16) : 0;
    if (!Number.isFinite(codePoint) || codePoint < 0 || codePoint > 0x10ffff) return;
    table[cid * 3] = codePoint & 0xff;
    table[cid * 3 + 1] = (codePoint >> 8) & 0xff;
    table[cid * 3 + 2] = codePoint >> 16;
  });
  return table;
}

export function writeTables(output, source = group("collections").folder) {
  mkdirSync(output, { recursive: true });
  for (const name of COLLECTIONS)
    writeFileSync(join(output, name + TABLE_SUFFIX), tableOf(readFileSync(join(source, name), "latin1")));
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split("/").pop())) {
  const [output, source] = process.argv.slice(2);
  if (!output) {
    console.error("usage: node cid-to-unicode.mjs <output folder> [<cidToUnicode folder>]");
    process.exit(2);
  }
  writeTables(output, source);
}
