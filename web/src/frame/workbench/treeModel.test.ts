import { describe, expect, it } from "vitest";
import { foldersToExpand, searchMatches, treeKeyAction, treeRows, type TreeEntry, type TreeKeyAction, type TreeShape } from "./treeModel";

const dir = (path: string): TreeEntry => ({ name: path.slice(path.lastIndexOf("/") + 1), path, is_dir: true });
const file = (path: string): TreeEntry => ({ name: path.slice(path.lastIndexOf("/") + 1), path, is_dir: false });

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

describe("the tree's lines", () => {
  const loaded = new Map<string, TreeEntry[]>([
    ["/r", [dir("/r/src"), dir("/r/docs"), file("/r/a.md")]],
    ["/r/src", [file("/r/src/x.ts"), dir("/r/src/deep")]],
    ["/r/src/deep", [file("/r/src/deep/y.ts")]],
  ]);
  const lines = (rows: ReturnType<typeof treeRows>) =>
    rows.map((row) => (row.kind === "loading" ? `loading ${row.folder} @${row.depth}` : `${row.entry.path} @${row.depth} ${row.position}/${row.siblings} ^${row.parent ?? "-"}${row.open ? " open" : ""}`));

  it.each<[string, Partial<TreeShape>, string[]]>([
    ["collapsed folders hide what they hold", {}, ["/r/src @0 1/3 ^-", "/r/docs @0 2/3 ^-", "/r/a.md @0 3/3 ^-"]],
    [
      "an expanded folder shows its entries below it, one level deeper",
      { expanded: new Set(["/r/src"]) },
      ["/r/src @0 1/3 ^- open", "/r/src/x.ts @1 1/2 ^0", "/r/src/deep @1 2/2 ^0", "/r/docs @0 2/3 ^-", "/r/a.md @0 3/3 ^-"],
    ],
    [
      "an expanded folder being listed shows the loading line",
      { expanded: new Set(["/r/docs"]), loading: new Set(["/r/docs"]) },
      ["/r/src @0 1/3 ^-", "/r/docs @0 2/3 ^- open", "loading /r/docs @1", "/r/a.md @0 3/3 ^-"],
    ],
    [
      "a search shows the matches with every folder on their way open",
      { matches: new Set(["/r/src", "/r/src/deep", "/r/src/deep/y.ts"]) },
      ["/r/src @0 1/1 ^- open", "/r/src/deep @1 1/1 ^0 open", "/r/src/deep/y.ts @2 1/1 ^1"],
    ],
  ])("%s", (_name, shape, expected) => {
    expect(lines(treeRows({ root: "/r", loaded, expanded: new Set(), loading: new Set(), matches: null, ...shape }))).toEqual(expected);
  });

  it("a folder listed inside itself is walked once", () => {
    const looped = new Map<string, TreeEntry[]>([["/r", [dir("/r")]]]);
    expect(lines(treeRows({ root: "/r", loaded: looped, expanded: new Set(["/r"]), loading: new Set(), matches: null }))).toEqual(["/r @0 1/1 ^- open"]);
  });
});

describe("the tree's keys", () => {
  // Lines: 0 /r/src (open), 1 /r/src/x.ts, 2 /r/src/empty (open, being listed), 3 its loading line, 4 /r/docs, 5 /r/a.md.
  const rows = treeRows({
    root: "/r",
    loaded: new Map<string, TreeEntry[]>([
      ["/r", [dir("/r/src"), dir("/r/docs"), file("/r/a.md")]],
      ["/r/src", [file("/r/src/x.ts"), dir("/r/src/empty")]],
    ]),
    expanded: new Set(["/r/src", "/r/src/empty"]),
    loading: new Set(["/r/src/empty"]),
    matches: null,
  });

  it.each<[string, number, string, boolean, TreeKeyAction | null]>([
    ["Enter activates", 1, "Enter", false, { act: "activate" }],
    ["Space activates", 0, " ", false, { act: "activate" }],
    ["down steps to the next entry", 0, "ArrowDown", false, { act: "focus", line: 1 }],
    ["down steps over a loading line", 2, "ArrowDown", false, { act: "focus", line: 4 }],
    ["down on the last entry stays", 5, "ArrowDown", false, { act: "none" }],
    ["up steps over a loading line", 4, "ArrowUp", false, { act: "focus", line: 2 }],
    ["Home goes to the first entry", 5, "Home", false, { act: "focus", line: 0 }],
    ["End goes to the last entry", 0, "End", false, { act: "focus", line: 5 }],
    ["right opens a closed folder", 4, "ArrowRight", false, { act: "toggle" }],
    ["right steps into an open folder", 0, "ArrowRight", false, { act: "focus", line: 1 }],
    ["right on an open folder still being listed stays", 2, "ArrowRight", false, { act: "none" }],
    ["right on a file does nothing", 5, "ArrowRight", false, { act: "none" }],
    ["left closes an open folder", 0, "ArrowLeft", false, { act: "toggle" }],
    ["left while searching goes to the folder above instead", 2, "ArrowLeft", true, { act: "focus", line: 0 }],
    ["left on a file goes to its folder", 1, "ArrowLeft", false, { act: "focus", line: 0 }],
    ["left at the top level stays", 5, "ArrowLeft", false, { act: "none" }],
    ["other keys are left alone", 0, "a", false, null],
    ["a loading line takes no keys", 3, "ArrowDown", false, null],
  ])("%s", (_name, at, key, searching, expected) => {
    expect(treeKeyAction(rows, at, key, searching)).toEqual(expected);
  });
});
