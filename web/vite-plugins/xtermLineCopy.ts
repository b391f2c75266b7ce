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
// Keeping them is sound: a line's maps are its own. xterm only ever assigns a line a fresh
// map (`{}` on creation, fill and copy), never another line's, and reaches them only through
// the line's own methods; their values (strings and shared attribute objects) are copied by
// reference either way.
//
// The build fails when xterm.js comes in as another file than its `lib/xterm.mjs`, or the
// shipped function is not found there exactly once, so that an upgrade of xterm.js cannot drop
// the rewrite unnoticed; check the above again against its source then.
import type { Plugin } from "vite";

const XTERM_SCRIPT = /[\\/]node_modules[\\/]@xterm[\\/]xterm[\\/].*\.[cm]?js$/;
const XTERM_MODULE = /[\\/]node_modules[\\/]@xterm[\\/]xterm[\\/]lib[\\/]xterm\.mjs$/;

/** `BufferLine.copyFrom` as xterm.js 6.0.0 ships it. */
export const SHIPPED_COPY =
  "copyFrom(t){this.length!==t.length?this._data=new Uint32Array(t._data):this._data.set(t._data),this.length=t.length," +
  "this._combined={};for(let e in t._combined)this._combined[e]=t._combined[e];" +
  "this._extendedAttrs={};for(let e in t._extendedAttrs)this._extendedAttrs[e]=t._extendedAttrs[e];" +
  "this.isWrapped=t.isWrapped}";

/** The same copy keeping the line's own maps when the source's are empty, and the method it uses. */
export const REUSING_COPY =
  "copyFrom(t){this.length!==t.length?this._data=new Uint32Array(t._data):this._data.set(t._data),this.length=t.length," +
  "this._combined=this._copiedCellMap(this._combined,t._combined)," +
  "this._extendedAttrs=this._copiedCellMap(this._extendedAttrs,t._extendedAttrs)," +
  "this.isWrapped=t.isWrapped}" +
  "_copiedCellMap(own,source){for(const _ in source){const copy={};for(const key in source)copy[key]=source[key];return copy}" +
  "for(const key in own)delete own[key];return own}";

const occurrences = (text: string, part: string) => text.split(part).length - 1;

export function xtermLineCopyPlugin(): Plugin {
  return {
    name: "korvel-xterm-line-copy",
    // The development server serves xterm.js pre-bundled, where the shipped text is not kept.
    apply: "build",
    transform(code, id) {
      if (!XTERM_SCRIPT.test(id)) return null;
      if (!XTERM_MODULE.test(id)) this.error(`xterm.js came into the build as ${id}, not lib/xterm.mjs: the line copy rewrite expects that module`);
      const found = occurrences(code, SHIPPED_COPY);
      if (found !== 1) {
        this.error(`xterm.js's BufferLine.copyFrom was found ${found} times in ${id}, not once: check the line copy rewrite against this version`);
      }
      return { code: code.replace(SHIPPED_COPY, () => REUSING_COPY), map: null };
    },
  };
}
