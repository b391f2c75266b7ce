// The list of the converter's outside tables (outside-tables.json beside this file), for the tools
// that write them and the web build; and, run as a program, the header that tells the converter
// their names:
//   node outside-tables.mjs <output header>
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const MANIFEST = join(dirname(fileURLToPath(import.meta.url)), "outside-tables.json");
const CONVERTER = join(dirname(MANIFEST), "..");
const { groups } = JSON.parse(readFileSync(MANIFEST, "utf8"));

// A group of tables by its name ("collections", "cmaps", "codePages", "rightToLeft").
export function group(name) {
  const found = groups.find((each) => each.name === name);
  if (!found) throw new Error(`outside-tables.json has no group ${name}`);
  return found;
}

// A table's name: the last part of its entry ("Adobe-GB1/GBK-EUC-H" is "GBK-EUC-H").
export const tableName = (entry) => entry.split("/").at(-1);

export const tableNames = (name) => group(name).tables.map(tableName);

// The files the tables are written from, for a build to watch: the entries' in the group's folder
// and those the group reads.
export const sourceFiles = (name) => {
  const { folder, tables, reads = [] } = group(name);
  return [...(folder ? tables.map((entry) => join(folder, entry)) : []), ...reads.map((path) => resolve(CONVERTER, path))];
};

export const allGroups = groups.map(({ name }) => name);

function header() {
  return [
    "#pragma once",
    "// Written by converter/tools/outside-tables.mjs from outside-tables.json: the names of the tables",
    "// a host may supply in OutsideTables, by group, separated by spaces.",
    "#include <string_view>",
    "",
    "namespace pagemill::outside_tables {",
    "",
    ...allGroups.flatMap((name) => [
      `inline constexpr std::string_view ${name.replace(/[A-Z]/g, (c) => "_" + c.toLowerCase())} =`,
      `    "${tableNames(name).join(" ")}";`,
      "",
    ]),
    "}  // namespace pagemill::outside_tables",
    "",
  ].join("\n");
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split("/").pop())) {
  const [output] = process.argv.slice(2);
  if (!output) {
    console.error("usage: node outside-tables.mjs <output header>");
    process.exit(2);
  }
  mkdirSync(dirname(output), { recursive: true });
  writeFileSync(output, header());
}
