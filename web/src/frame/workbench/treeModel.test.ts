import { describe, expect, it } from "vitest";
import { foldersToExpand, searchMatches, type TreeEntry } from "./treeModel";

describe("folders to expand for an opened file", () => {
  it.each<[string, string, string, string[]]>([
    ["a deep file", "/w/demo", "/w/demo/src/utils/format.ts", ["/w/demo/src", "/w/demo/src/utils"]],
    ["a file at the root", "/w/demo", "/w/demo/README.md", []],
    ["a root with a trailing separator", "/w/demo//", "/w/demo/src/a.ts", ["/w/demo/src"]],
    ["a file outside the root", "/w/demo", "/w/other/a.ts", []],
    ["a sibling with the root's name as prefix", "/w/demo", "/w/demo2/a.ts", []],
    ["the root itself", "/w/demo", "/w/demo", []],
    ["Windows paths", "C:\\code\\demo\\", "C:\\code\\demo\\src\\a.ts", ["C:\\code\\demo\\src"]],
  ])("%s", (_name, root, file, expected) => {
    expect(foldersToExpand(root, file)).toEqual(expected);
  });
});

describe("searching the loaded folders", () => {
  const dir = (path: string): TreeEntry => ({ name: path.slice(path.lastIndexOf("/") + 1), path, is_dir: true });
  const file = (path: string): TreeEntry => ({ name: path.slice(path.lastIndexOf("/") + 1), path, is_dir: false });
  const loaded = new Map<string, TreeEntry[]>([
    ["/r", [dir("/r/src"), dir("/r/docs"), dir("/r/never"), file("/r/README.md")]],
    ["/r/src", [dir("/r/src/utils"), file("/r/src/App.tsx")]],
    ["/r/src/utils", [file("/r/src/utils/Format.ts")]],
    ["/r/docs", [file("/r/docs/guide.md")]],
    // A listing that points back up must not loop.
    ["/r/loop", [dir("/r")]],
  ]);

  it("finds a file in a collapsed but loaded folder with its folder chain, ignoring case", () => {
    expect([...searchMatches(loaded, "/r", " format ")].sort()).toEqual(["/r/src", "/r/src/utils", "/r/src/utils/Format.ts"]);
  });

  it("shows a matching folder and nothing from folders never loaded", () => {
    expect([...searchMatches(loaded, "/r", "never")]).toEqual(["/r/never"]);
    expect(searchMatches(loaded, "/r", "secret.txt").size).toBe(0);
  });

  it("an empty text filters nothing", () => {
    expect(searchMatches(loaded, "/r", "  ").size).toBe(0);
  });

  it("survives a cycle in the listings", () => {
    expect([...searchMatches(loaded, "/r/loop", "guide")].sort()).toEqual(["/r", "/r/docs", "/r/docs/guide.md"]);
  });
});
