/// <reference types="node" />
// Every colour utility of our own palette that a source file names must exist in the theme:
// Tailwind drops an unknown one without a word, and the element loses its colour.

import { readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import resolveConfig from "tailwindcss/resolveConfig";
import { describe, expect, it } from "vitest";
import tailwindConfig from "../tailwind.config";

const SRC = dirname(new URL(import.meta.url).pathname);

const COLOUR_UTILITY = /^(?:bg|text|border(?:-[xytrbl])?|ring|ring-offset|outline|divide|fill|stroke|from|via|to|decoration|caret|accent|placeholder|shadow)-(.+)$/;

function sourceFiles(folder: string): string[] {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) ? [path] : [];
  });
}

/** The colour names of the theme, "bg-sunk", "ink-3", "accent", …, with the groups they belong to. */
function themeColours(): { names: Set<string>; ownGroups: string[] } {
  const colours: object = resolveConfig(tailwindConfig).theme.colors;
  const names = new Set<string>();
  for (const [group, value] of Object.entries(colours)) {
    if (typeof value === "string") names.add(group);
    else for (const shade of Object.keys(value as object)) names.add(shade === "DEFAULT" ? group : `${group}-${shade}`);
  }
  return { names, ownGroups: Object.keys(tailwindConfig.theme.extend.colors) };
}

/** The colour a class names, when it is a colour utility of one of the given groups. */
function ownColourOf(candidate: string, ownGroups: string[]): string | null {
  const bare = candidate.split(":").pop()?.replace(/^!/, "").replace(/\/\d+$/, "") ?? "";
  const colour = COLOUR_UTILITY.exec(bare)?.[1];
  if (!colour) return null;
  return ownGroups.some((group) => colour === group || colour.startsWith(`${group}-`)) ? colour : null;
}

describe("theme colours", () => {
  // Reading every file of src/ takes a fraction of a second at rest and several seconds on a busy machine.
  it("every colour utility of our palette in src/ names a colour of the theme", { timeout: 60_000 }, () => {
    const { names, ownGroups } = themeColours();
    const unknown: string[] = [];
    for (const file of sourceFiles(SRC)) {
      for (const candidate of readFileSync(file, "utf8").split(/[\s"'`{}()<>,;]+/)) {
        const colour = ownColourOf(candidate, ownGroups);
        if (colour && !names.has(colour)) unknown.push(`${relative(SRC, file)}: ${candidate}`);
      }
    }
    expect(unknown).toEqual([]);
  });

  it("recognises the classes it looks for and leaves others alone", () => {
    const { names, ownGroups } = themeColours();
    const cases: Array<[string, string | null]> = [
      ["bg-bg-sunk", "bg-sunk"],
      ["hover:bg-bg-hover", "bg-hover"],
      ["group-hover/user:text-ink-3", "ink-3"],
      ["border-accent/30", "accent"],
      ["border-t-accent", "accent"],
      ["bg-bg-sunken", "bg-sunken"],
      ["text-[12px]", null],
      ["border-2", null],
      ["text-red-600", null],
    ];
    for (const [candidate, colour] of cases) expect([candidate, ownColourOf(candidate, ownGroups)]).toEqual([candidate, colour]);
    expect(names.has("bg-sunk")).toBe(true);
    expect(names.has("bg-sunken")).toBe(false);
  });
});
