// A terminal line's copy that keeps the line's own maps.
//
// xterm.js keeps a line's combined characters and extended attributes in two small maps per
// line. Its `BufferLine.copyFrom`, as shipped, gives the line two new maps on every copy. Once
// the scrollback is full, every line feed recycles the oldest line by copying a blank line into
// it, so a program that prints without end makes two maps per line feed. Each lives until its
// line comes round again, thousands of line feeds later: long enough to be promoted, so the
// page's heap fills with them between full collections. The rewritten copy keeps the line's
// own maps, emptied, when the source's maps are empty, and copies them as before otherwise.
//
// Keeping them is sound while nothing outside xterm.js's own line methods touches the maps:
// xterm only ever assigns a line a fresh map (`{}` on creation, fill and copy), never another
// line's, and reaches them only through the line's own methods; their values (strings and shared
// attribute objects) are copied by reference either way. Some addons write the maps directly:
// the image addon (`@xterm/addon-image`) sets `_extendedAttrs` entries of the lines its pictures
// cover, and holds on to them. The addons we use (`@xterm/addon-fit`) do not.
//
// The build fails when the xterm.js version in package.json is not one whose shipped copy is
// known here, when package.json brings in an addon that writes the maps, when xterm.js comes in
// as another file than its `lib/xterm.mjs`, or when the shipped function is not found there
// exactly once; so an upgrade of xterm.js or a new addon cannot drop or break the rewrite
// unnoticed. Check the above again against their sources then, and add the version here.
import { readFileSync } from "node:fs";
import type { Plugin } from "vite";

const XTERM_SCRIPT = /[\\/]node_modules[\\/]@xterm[\\/]xterm[\\/].*\.[cm]?js$/;
const XTERM_MODULE = /[\\/]node_modules[\\/]@xterm[\\/]xterm[\\/]lib[\\/]xterm\.mjs$/;

/** `BufferLine.copyFrom` as xterm.js 6.0.0 ships it. */
const SHIPPED_COPY_6_0_0 =
  "copyFrom(t){this.length!==t.length?this._data=new Uint32Array(t._data):this._data.set(t._data),this.length=t.length," +
  "this._combined={};for(let e in t._combined)this._combined[e]=t._combined[e];" +
  "this._extendedAttrs={};for(let e in t._extendedAttrs)this._extendedAttrs[e]=t._extendedAttrs[e];" +
  "this.isWrapped=t.isWrapped}";

/** `BufferLine.copyFrom` as each checked version of xterm.js ships it, by the version package.json names. */
export const SHIPPED_COPY_BY_VERSION: Readonly<Record<string, string>> = { "6.0.0": SHIPPED_COPY_6_0_0 };

/** Addons that write a line's cell maps themselves, not through the line's methods. */
export const MAP_WRITING_ADDONS: readonly string[] = ["@xterm/addon-image"];

/** The same copy keeping the line's own maps when the source's are empty, and the method it uses. */
export const REUSING_COPY =
  "copyFrom(t){this.length!==t.length?this._data=new Uint32Array(t._data):this._data.set(t._data),this.length=t.length," +
  "this._combined=this._copiedCellMap(this._combined,t._combined)," +
  "this._extendedAttrs=this._copiedCellMap(this._extendedAttrs,t._extendedAttrs)," +
  "this.isWrapped=t.isWrapped}" +
  "_copiedCellMap(own,source){for(const _ in source){const copy={};for(const key in source)copy[key]=source[key];return copy}" +
  "for(const key in own)delete own[key];return own}";

const occurrences = (text: string, part: string) => text.split(part).length - 1;

export type Dependencies = Readonly<Record<string, string>>;

function packageDependencies(): Dependencies {
  const manifest = JSON.parse(readFileSync(new URL("../package.json", import.meta.url), "utf8")) as { dependencies?: Dependencies };
  return manifest.dependencies ?? {};
}

/** The shipped copy to rewrite for these dependencies, or why the rewrite cannot hold for them. */
export function shippedCopyFor(dependencies: Dependencies): { copy: string } | { error: string } {
  const version = dependencies["@xterm/xterm"];
  const copy = version === undefined ? undefined : SHIPPED_COPY_BY_VERSION[version];
  if (copy === undefined) {
    return { error: `package.json asks for xterm.js ${version ?? "(none)"}, whose line copy the rewrite does not know: check it against that version's source` };
  }
  const writer = MAP_WRITING_ADDONS.find((name) => name in dependencies);
  if (writer !== undefined) return { error: `${writer} writes the lines' cell maps directly, which the line copy rewrite relies on nobody doing` };
  return { copy };
}

export function xtermLineCopyPlugin(dependencies: Dependencies = packageDependencies()): Plugin {
  const expected = shippedCopyFor(dependencies);
  return {
    name: "korvel-xterm-line-copy",
    // The development server serves xterm.js pre-bundled, where the shipped text is not kept.
    apply: "build",
    transform(code, id) {
      if (!XTERM_SCRIPT.test(id)) return null;
      if ("error" in expected) this.error(expected.error);
      if (!XTERM_MODULE.test(id)) this.error(`xterm.js came into the build as ${id}, not lib/xterm.mjs: the line copy rewrite expects that module`);
      const found = occurrences(code, expected.copy);
      if (found !== 1) {
        this.error(`xterm.js's BufferLine.copyFrom was found ${found} times in ${id}, not once: check the line copy rewrite against this version`);
      }
      return { code: code.replace(expected.copy, () => REUSING_COPY), map: null };
    },
  };
}
