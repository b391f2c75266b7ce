import { describe, expect, it } from "vitest";
import { categoryOf, currentPalette, EMPTY_CATALOG, paletteDots, paletteValue, readCatalog, sortTemplates, templateLabel } from "./catalog";
import { mergeData } from "./dataBlock";
import { rewriteSource, type SourceChoice } from "./rewriteSource";
import { summarize } from "./sourceSummary";

const DEEP_SEA = "#001219 #005f73 #0a9396 #94d2bd #ee9b00 #ca6702 #bb3e03 #ae2012 #9b2226";
const lines = (...rows: string[]) => rows.join("\n") + "\n";

describe("reading a source", () => {
  it.each<[string, string, { template: string; theme: string; palette: string }]>([
    ["nothing", "", { template: "", theme: "default", palette: "default" }],
    ["template line in any case", "  Template List-Row\ndata\n", { template: "List-Row", theme: "default", palette: "default" }],
    ["header name wins over type", lines("infographic a", "theme dark", "  type light"), { template: "a", theme: "dark", palette: "default" }],
    ["type line", lines("theme", "  type hand-drawn", "  palette #111 #222"), { template: "", theme: "hand-drawn", palette: "#111 #222" }],
    ["palette list", lines("theme", "  palette", "    - #aaa", "", "    - #bbb", "data"), { template: "", theme: "default", palette: "#aaa #bbb" }],
    ["indented theme is no block", lines("infographic a", "  theme dark"), { template: "a", theme: "default", palette: "default" }],
    ["CRLF", "infographic a\r\ntheme\r\n  palette spectral\r\n", { template: "a", theme: "default", palette: "spectral" }],
  ])("%s", (_, text, summary) => expect(summarize(text)).toEqual(summary));
});

describe("rewriting a source", () => {
  it.each<[string, string, SourceChoice, string]>([
    ["default theme removes a header-only block", lines("infographic a", "theme dark", "data", "  title T"), { theme: "default" }, lines("infographic a", "data", "  title T")],
    ["default theme keeps a block with a palette", lines("theme", "  type dark", "  palette spectral"), { theme: "default" }, lines("theme", "  palette spectral")],
    ["theme replaces header and type", lines("infographic a", "theme", "  type dark", "data"), { theme: "light" }, lines("infographic a", "theme light", "data")],
    ["theme inserted before data", lines("infographic a", "", "data", "  title T"), { theme: "dark" }, lines("infographic a", "", "theme dark", "data", "  title T")],
    ["theme inserted at line 1 without data", "infographic a", { theme: "dark" }, "infographic a\ntheme dark"],
    ["theme into an empty text", "", { theme: "dark" }, "theme dark"],
    ["default theme without block changes nothing", lines("infographic a"), { theme: "default" }, lines("infographic a")],
    ["Deep Sea writes nine colours", lines("infographic a", "theme dark", "data"), { palette: paletteValue("Deep Sea") }, lines("infographic a", "theme dark", `  palette ${DEEP_SEA}`, "data")],
    ["palette replaces a list", lines("theme", "  palette", "    - #aaa", "    - #bbb", "data"), { palette: "spectral" }, lines("theme", "  palette spectral", "data")],
    ["palette inserts a theme before data", lines("infographic a", "data", "  title T"), { palette: "spectral" }, lines("infographic a", "theme", "  palette spectral", "data", "  title T")],
    ["default palette removes the block and its blank line", lines("infographic a", "", "theme", "  palette #111 #222", "", "data"), { palette: "default" }, lines("infographic a", "", "data")],
    ["default palette keeps a named theme", lines("infographic a", "theme dark", "  palette #111", "data"), { palette: "default" }, lines("infographic a", "theme dark", "data")],
    ["a block of comments goes with its palette", lines("infographic a", "theme", "  # mine", "  palette #111"), { palette: "default" }, lines("infographic a")],
    ["template replaced", lines("  template old-one extra", "data"), { template: "list-row" }, lines("infographic list-row", "data")],
    ["template inserted at the top", lines("data", "  title T"), { template: "list-row" }, lines("infographic list-row", "data", "  title T")],
    ["CRLF is read as LF", "infographic a\r\ntheme dark\r\ndata\r\n", { theme: "default", template: "b" }, "infographic b\ndata\n"],
  ])("%s", (_, text, choice, expected) => expect(rewriteSource(text, choice)).toBe(expected));
});

describe("writing the data block", () => {
  it.each<[string, string, Record<string, unknown>, string]>([
    [
      "list items carry their first scalar",
      lines("infographic a", "data", "  title Old", "theme dark"),
      { title: "New", items: [{ label: "A", desc: "first" }, { label: "B" }] },
      lines("infographic a", "data", "  title New", "  items", "    - label A", "      desc first", "    - label B", "theme dark"),
    ],
    [
      "comments survive",
      lines("infographic a", "data", "  # keep me", "  title Old", "  # and me"),
      { title: "T" },
      lines("infographic a", "data", "  # keep me", "  # and me", "  title T"),
    ],
    ["multi-line text on one line", "infographic a\n", { desc: "one\n   two \r\n three  " }, lines("infographic a", "data", "  desc one two three")],
    ["scalar lists and empty values", "", { tags: ["a", 1, true], none: [], empty: null, nested: { deep: "x" } }, "data\n  tags a 1 true\n  none\n  empty\n  nested\n    deep x"],
    [
      "other list items",
      "",
      { items: ["plain ", {}, { children: [{ label: "c" }] }] },
      "data\n  items\n    - plain\n    -\n    -\n      children\n        - label c",
    ],
    ["CRLF source", "infographic a\r\ndata\r\n  title x\r\n", { title: "y" }, "infographic a\ndata\n  title y\n"],
    ["blank runs with and without line breaks", "", { desc: "a \t\n \n\t b  c\n" }, "data\n  desc a b  c"],
    // From each of its characters, this run took about 90 s.
    ["a long blank run without a line break", "", { desc: `a${" ".repeat(250_000)}b` }, `data\n  desc a${" ".repeat(250_000)}b`],
  ])("%s", (_, text, tree, expected) => expect(mergeData(text, tree)).toBe(expected));
});

describe("the catalogue", () => {
  it.each<[string, string, string]>([
    ["list-word-cloud", "词云", "word cloud"],
    ["chart-bar", "图表", "bar"],
    ["hierarchy-tree", "层级", "tree"],
    ["relation-circle", "关系", "circle"],
    ["compare-swot", "SWOT", "swot"],
    ["matrix-quadrant", "四象限", "matrix quadrant"],
    ["Compare-Two", "对比", "Two"],
    ["sequence-timeline", "时间线", "timeline"],
    ["list-milestone", "时间线", "milestone"],
    ["sequence-steps", "步骤", "steps"],
    ["list-", "列表", "list-"],
    ["poster", "其他", "poster"],
  ])("%s is %s, labelled %s", (id, category, label) => {
    expect(categoryOf(id)).toBe(category);
    expect(templateLabel(id)).toBe(label);
  });

  it("sorts by category, then id", () => {
    expect(sortTemplates(["poster", "chart-bar", "list-b", "list-a", "sequence-x"])).toEqual(["list-a", "list-b", "sequence-x", "chart-bar", "poster"]);
  });

  it.each<[string, string]>([
    ["default", "default"],
    ["korvel", "default"],
    ["spectral", "spectral"],
    [DEEP_SEA.toUpperCase(), "Deep Sea"],
    ["#123 #456", "custom"],
  ])("palette %s shows as %s", (value, shown) => {
    const catalog = { ...EMPTY_CATALOG, palettes: [{ name: "spectral", colors: ["#1"] }] };
    expect(currentPalette(value, catalog)).toBe(shown);
  });

  it("shows up to four dots of hex colours, else the catalogue's", () => {
    expect(paletteDots("#a #bbbbbb red #cc #dddd #eeeee #fff")).toEqual(["#bbbbbb", "#dddd", "#eeeee", "#fff"]);
    expect(paletteDots("spectral", ["#1", "#2"])).toEqual(["#1", "#2"]);
  });

  it("drops catalogue entries without a name or colour list", () => {
    const catalog = readCatalog({ version: 2, templates: ["a", 3], palettes: [{ name: "p", colors: ["#1", 2] }, { name: 1, colors: [] }, { name: "q" }, null] });
    expect(catalog).toEqual({ version: "2", templates: ["a"], themes: [], palettes: [{ name: "p", colors: ["#1"] }] });
  });
});
