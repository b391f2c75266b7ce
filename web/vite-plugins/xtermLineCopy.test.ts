import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { transformWithEsbuild } from "vite";
import { describe, expect, it } from "vitest";
import { REUSING_COPY, SHIPPED_COPY_BY_VERSION, xtermLineCopyPlugin, type Dependencies } from "./xtermLineCopy";

const XTERM_ID = createRequire(import.meta.url).resolve("@xterm/xterm/lib/xterm.mjs");
const manifest = JSON.parse(readFileSync(new URL("../package.json", import.meta.url), "utf8")) as { dependencies: Dependencies };
const SHIPPED_COPY = SHIPPED_COPY_BY_VERSION[manifest.dependencies["@xterm/xterm"]];

// The plugin's transform, called as the bundler would, with its error reporting.
function transform(code: string, id = XTERM_ID, dependencies?: Dependencies): { code: string } | null {
  const context = {
    error(message: string): never {
      throw new Error(message);
    },
  };
  return (xtermLineCopyPlugin(dependencies).transform as (code: string, id: string) => { code: string } | null).call(context, code, id);
}

describe("xtermLineCopyPlugin", () => {
  it("rewrites the line copy in the xterm.js that ships, into a module that still parses", async () => {
    const result = transform(readFileSync(XTERM_ID, "utf8"));
    expect(result?.code).not.toContain(SHIPPED_COPY);
    expect(result?.code.split(REUSING_COPY)).toHaveLength(2);
    await expect(transformWithEsbuild(result!.code, XTERM_ID, { format: "esm" })).resolves.toBeTruthy();
  });

  it.each([
    ["a module of ours", "/repo/web/src/chat/terminal/TerminalView.tsx"],
    ["xterm.js's style sheet", XTERM_ID.replace(/lib[\\/]xterm\.mjs$/, "css/xterm.css")],
  ])("leaves %s alone", (_, id) => {
    expect(transform(`export const f = { ${SHIPPED_COPY} };`, id)).toBeNull();
  });

  it.each([
    ["the shipped copy is missing", "class BufferLine{copyFrom(t){this._data.set(t._data)}}", XTERM_ID, /found 0 times/],
    ["the shipped copy appears twice", `class A{${SHIPPED_COPY}}class B{${SHIPPED_COPY}}`, XTERM_ID, /found 2 times/],
    ["xterm.js comes in as another file", SHIPPED_COPY, XTERM_ID.replace(/xterm\.mjs$/, "xterm.js"), /not lib\/xterm\.mjs/],
  ])("fails the build when %s", (_, code, id, message) => {
    expect(() => transform(code, id)).toThrow(message);
  });

  it("knows the copy of the xterm.js version package.json names, which is the one installed", () => {
    const installed = JSON.parse(readFileSync(XTERM_ID.replace(/lib[\\/]xterm\.mjs$/, "package.json"), "utf8")) as { version: string };
    expect(manifest.dependencies["@xterm/xterm"]).toBe(installed.version);
    expect(SHIPPED_COPY).toBeDefined();
  });

  it.each([
    ["package.json names an xterm.js version not checked", { "@xterm/xterm": "6.1.0" }, /xterm\.js 6\.1\.0, whose line copy/],
    ["package.json brings in an addon that writes the lines' maps", { ...manifest.dependencies, "@xterm/addon-image": "0.9.0" }, /addon-image writes the lines' cell maps/],
  ])("fails the build when %s", (_, dependencies, message) => {
    expect(() => transform(`export const f = { ${SHIPPED_COPY} };`, XTERM_ID, dependencies)).toThrow(message);
  });
});

interface Line {
  length: number;
  isWrapped: boolean;
  _data: Uint32Array;
  _combined: Record<number, string>;
  _extendedAttrs: Record<number, object>;
  copyFrom(line: Line): void;
}

// A line with just the fields the copy touches, its methods the rewritten ones.
const LineClass = new Function(`return class {
  constructor(cells) { this.length = cells; this.isWrapped = false; this._data = new Uint32Array(cells * 3); this._combined = {}; this._extendedAttrs = {}; }
  ${REUSING_COPY}
}`)() as new (cells: number) => Line;

describe("the rewritten line copy", () => {
  it("keeps the line's own maps, emptied, when the source has nothing in them", () => {
    const line = new LineClass(4);
    const { _combined: combined, _extendedAttrs: attrs } = line;
    combined[1] = "e\u0301";
    attrs[2] = { underlineStyle: 3 };
    const blank = new LineClass(4);
    blank.isWrapped = true;
    line.copyFrom(blank);
    expect(line._combined).toBe(combined);
    expect(line._extendedAttrs).toBe(attrs);
    expect([line._combined, line._extendedAttrs]).toEqual([{}, {}]);
    expect(line.isWrapped).toBe(true);
  });

  it("gives the line copies of a source's maps that it never shares with the source", () => {
    const source = new LineClass(6);
    const extended = { underlineStyle: 2 };
    source._combined[0] = "👍🏽";
    source._extendedAttrs[5] = extended;
    source._data[0] = 7;
    const line = new LineClass(4);
    line._combined[3] = "stale";
    line.copyFrom(source);
    expect(line._combined).toEqual({ 0: "👍🏽" });
    expect(line._extendedAttrs).toEqual({ 5: extended });
    expect(line._combined).not.toBe(source._combined);
    expect(line._extendedAttrs).not.toBe(source._extendedAttrs);
    expect([line.length, line._data[0]]).toEqual([6, 7]);
    line._combined[1] = "later";
    expect(source._combined).toEqual({ 0: "👍🏽" });
  });
});
