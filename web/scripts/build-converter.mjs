// Compiles the document converter (../converter) to WebAssembly with clang's wasm32-wasi target
// and Debian's WASI C library and libc++. The module lands in src/chat/composer/generated/, from
// where the bundler places it among the built assets. Skipped when it is newer than every source.
// The module is kept small: every unit is compiled for the least size (each function keeps that
// through the link-time optimisation, which drops what no export reaches), and binaryen's
// optimiser goes over the linked module for size, told that its memory starts out zero and that nothing lives in its
// first kilobyte (the linker places data from 1,024 up), so that it drops what is zero. Nothing in
// the converter asks a type at run time, so no unit keeps type information. The outside tables
// (converter/tools/outside-tables.json: the character collections' CID-to-Unicode tables and the
// predefined CMaps' tables, which only some PDFs need, the double-byte code pages' tables,
// which only some Excel 95 workbooks need, and the right-to-left table, which only pages of
// Hebrew or Arabic text need) are written beside it as assets of their own
// (src/chat/composer/generated/collections/).
import { execFile } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, rmSync, statSync } from "node:fs";
import { availableParallelism, tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { writeTables } from "../../converter/tools/cid-to-unicode.mjs";
import { MANIFEST, allGroups, group, sourceFiles, tableNames } from "../../converter/tools/outside-tables.mjs";
import { writeCMaps } from "../../converter/tools/predefined-cmaps.mjs";

const run = promisify(execFile);
const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const converter = join(web, "..", "converter");
const output = join(web, "src", "chat", "composer", "generated", "pagemill.wasm");
const target = ["--target=wasm32-wasi", "--sysroot=/usr"];
// Every unit for the least size: measured in the page's worker, decompression, the PDF and XML
// tokenisers, the PDF content stream, its fonts and CSV run as fast at -Oz as at -O2, within the
// noise of a 20-page document and a 50-page PDF.

const files = (folder) =>
  readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
const sources = files(converter).filter((path) => /\.(cpp|h)$/.test(path));
// The standard PDF fonts' widths are written at build time from fonts-urw-base35's AFM files, the
// text of Symbol's and ZapfDingbats' encodings from xfonts-encodings' files.
const widthsScript = join(converter, "tools", "standard_widths.py");
const afmFolder = "/usr/share/fonts/type1/urw-base35";
const encodingsFolder = "/usr/share/fonts/X11/encodings";
// The Unicode properties of the PDF reader's compatibility characters, from unicode-data's files
// (without the right-to-left table, which is an outside one here).
const unicodeScript = join(converter, "tools", "unicode_tables.py");
const unicodeFolder = "/usr/share/unicode";
const unicodeFiles = ["UnicodeData.txt", "BidiMirroring.txt", "extracted/DerivedBidiClass.txt"].map((name) => join(unicodeFolder, name));
const newest = Math.max(
  ...[...sources, widthsScript, unicodeScript, ...unicodeFiles, MANIFEST, fileURLToPath(import.meta.url)].map((path) => statSync(path).mtimeMs),
);
const built = (() => {
  try {
    return statSync(output).mtimeMs;
  } catch {
    return 0;
  }
})();

if (built < newest) {
  const objects = mkdtempSync(join(tmpdir(), "pagemill-"));
  try {
    const widthsTable = join(objects, "generated", "standard_widths_table.cpp");
    await run("python3", [widthsScript, afmFolder, encodingsFolder, widthsTable]);
    const unicodeTable = join(objects, "generated", "unicode_tables.cpp");
    await run("python3", [unicodeScript, unicodeFolder, unicodeTable]);
    await run("node", [join(converter, "tools", "outside-tables.mjs"), join(objects, "generated", "outside_tables.h")]);
    const units = [...sources.filter((path) => path.endsWith(".cpp")), widthsTable, unicodeTable];
    const compile = (unit) =>
      run("clang++-14", [
        ...target, "-std=c++20", "-flto", "-Oz", "-fno-exceptions", "-fno-rtti", "-Wall", "-Wextra", "-Werror",
        "-I", join(converter, "include"), "-I", join(converter, "src"), "-I", join(objects, "generated"),
        "-c", unit, "-o", join(objects, `${basename(dirname(unit))}-${basename(unit)}.o`),
      ]);
    const width = Math.max(1, Math.min(availableParallelism(), 8));
    for (let start = 0; start < units.length; start += width) await Promise.all(units.slice(start, start + width).map(compile));
    mkdirSync(dirname(output), { recursive: true });
    await run("clang++-14", [
      ...target, "-flto", "-O2", "-mexec-model=reactor", "-Wl,--strip-all", "-Wl,-z,stack-size=1048576", "-Wl,--max-memory=1073741824",
      ...readdirSync(objects).filter((name) => name.endsWith(".o")).map((name) => join(objects, name)), "-o", output,
    ]);
    await run("wasm-opt", ["-Oz", "--converge", "--low-memory-unused", "--zero-filled-memory", output, "-o", output]);
  } finally {
    rmSync(objects, { recursive: true, force: true });
  }
}

// The outside tables, as converter/tools/outside-tables.json lists them: each group written again
// when its tool, the list or one of its source files is newer than its oldest table.
const tables = join(dirname(output), "collections");
const builtAt = (names, suffix) => {
  try {
    return Math.min(...names.map((name) => statSync(join(tables, name + suffix)).mtimeMs));
  } catch {
    return 0;
  }
};
const writers = { collections: writeTables, cmaps: writeCMaps };
for (const name of allGroups) {
  const { tool, suffix } = group(name);
  const inputs = [join(converter, "tools", tool), MANIFEST, ...sourceFiles(name)];
  if (builtAt(tableNames(name), suffix) >= Math.max(...inputs.map((path) => statSync(path).mtimeMs))) continue;
  if (writers[name]) writers[name](tables);
  else await run("python3", [join(converter, "tools", tool), tables]);
}
