/// <reference types="node" />
// The layer map of the front end, held by a walk over every import of src/.
//
//   shell <- api <- stores <- viewers <- features <- frame <- entry
//
// A folder may import its own files and the folders listed for it below. The
// features (chat, work, admin, article) sit side by side and do not import
// each other; the file viewers serve all of them. `theme` and `shared` serve the
// features and everything above them;
// `shared` holds components and may not reach the server (no `api`, no `stores`).
// Nothing imports `entry`. Import cycles between files are refused as well.

import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import ts from "typescript";
import { beforeAll, describe, expect, it } from "vitest";

const SRC = dirname(new URL(import.meta.url).pathname);

const FEATURES = ["chat", "work", "admin", "article"] as const;
const BELOW_VIEWERS = ["shell", "api", "stores", "theme", "shared", "styles"];
const BELOW_FEATURES = [...BELOW_VIEWERS, "viewers"];

const MAY_IMPORT: Record<string, readonly string[]> = {
  shell: [],
  api: ["shell"],
  stores: ["shell", "api"],
  theme: ["shell"],
  shared: ["shell", "theme"],
  styles: [],
  viewers: BELOW_VIEWERS,
  ...Object.fromEntries(FEATURES.map((feature) => [feature, BELOW_FEATURES])),
  frame: [...BELOW_FEATURES, ...FEATURES],
  entry: [...BELOW_FEATURES, ...FEATURES, "frame"],
};

const SOURCE = /\.(ts|tsx)$/;
const RESOLVE_ENDINGS = ["", ".ts", ".tsx", "/index.ts", "/index.tsx"];

function sourceFiles(folder: string): string[] {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) return sourceFiles(path);
    return SOURCE.test(name) ? [path] : [];
  });
}

/** The folder of src/ a file belongs to ("" for a file at the top of src/). */
function layerOf(file: string): string {
  const parts = relative(SRC, file).split("/");
  return parts.length > 1 ? (parts[0] as string) : "";
}

/** The file a relative import names, or null for a package or a file that is not code. */
function resolveImport(from: string, specifier: string): string | null {
  if (!specifier.startsWith(".")) return null;
  const base = resolve(dirname(from), specifier);
  for (const ending of RESOLVE_ENDINGS) {
    const candidate = base + ending;
    if (existsSync(candidate) && statSync(candidate).isFile()) return candidate;
  }
  return null;
}

interface Import {
  specifier: string;
  /** The folder of src/ it reaches. */
  target: string;
  /** The file it names, or null for a package or a file that is not code. */
  resolved: string | null;
}

/** Every file's imports, read once for all the checks below. */
type ImportGraph = ReadonlyMap<string, readonly Import[]>;

/** Every relative import (type-only ones and re-exports included) of a file. */
function importsOf(file: string): Import[] {
  const info = ts.preProcessFile(readFileSync(file, "utf8"), true, true);
  return info.importedFiles
    .filter(({ fileName }) => fileName.startsWith("."))
    .map(({ fileName }) => {
      const resolved = resolveImport(file, fileName);
      return { specifier: fileName, target: layerOf(resolved ?? resolve(dirname(file), fileName)), resolved };
    });
}

const importGraph = (files: readonly string[]): ImportGraph => new Map(files.map((file) => [file, importsOf(file)]));

/** The breaches of the layer map, one line each, naming the file and the rule. */
function layerBreaches(graph: ImportGraph): string[] {
  const breaches: string[] = [];
  for (const [file, imports] of graph) {
    const from = layerOf(file);
    const name = relative(SRC, file);
    if (from === "") continue;
    const allowed = MAY_IMPORT[from];
    if (!allowed) {
      breaches.push(`${name}: folder "${from}" is not in the layer map`);
      continue;
    }
    for (const { specifier, target } of imports) {
      if (target === from) continue;
      if (target === "entry") breaches.push(`${name} imports "${specifier}": nothing imports entry/`);
      else if (!allowed.includes(target)) breaches.push(`${name} imports "${specifier}": ${from}/ may not import ${target}/`);
    }
  }
  return breaches;
}

/** The import cycles, each as its chain of files. */
function importCycles(graph: ImportGraph): string[] {
  const edges = new Map([...graph].map(([file, imports]) => [file, imports.flatMap(({ resolved }) => (resolved ? [resolved] : []))]));
  const done = new Set<string>();
  const onPath: string[] = [];
  const cycles: string[] = [];

  function visit(file: string): void {
    const at = onPath.indexOf(file);
    if (at >= 0) {
      cycles.push([...onPath.slice(at), file].map((path) => relative(SRC, path)).join(" -> "));
      return;
    }
    if (done.has(file)) return;
    onPath.push(file);
    for (const next of edges.get(file) ?? []) visit(next);
    onPath.pop();
    done.add(file);
  }

  edges.forEach((_, file) => visit(file));
  return cycles;
}

// Reading and parsing every file of src/ takes a fraction of a second at rest and several
// seconds on a busy machine.
const WALK_TIMEOUT_MS = 60_000;

describe("the layer map", () => {
  let graph: ImportGraph = new Map();
  beforeAll(() => {
    graph = importGraph(sourceFiles(SRC));
  }, WALK_TIMEOUT_MS);

  it("finds the source files", () => {
    expect(graph.size).toBeGreaterThan(100);
  });

  it("every import follows the layers", () => {
    expect(layerBreaches(graph)).toEqual([]);
  });

  it("no file imports itself through others", () => {
    expect(importCycles(graph)).toEqual([]);
  });
});
