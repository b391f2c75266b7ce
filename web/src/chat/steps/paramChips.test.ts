import { describe, expect, it } from "vitest";
import { paramChips } from "./paramChips";

const shown = (name: string, args: Record<string, unknown>) => paramChips(name, args).map(({ key, value }) => `${key} ${value}`);

describe("paramChips", () => {
  it.each<[string, Record<string, unknown>, string[]]>([
    ["list_dir", {}, ['path "."']],
    ["list_dir", { path: "src", depth: 2, show_hidden: false }, ['path "src"', "depth 2", "show_hidden false"]],
    ["grep", { pattern: "TODO", path: "", include: "*.ts" }, ['pattern "TODO"', 'include "*.ts"']],
    ["glob", { pattern: "**/*.md" }, ['pattern "**/*.md"']],
    ["memory_search", { q: "偏好" }, ['query "偏好"']],
    ["memory_search", {}, []],
    [
      "web_search",
      { query: "vite", allowed_domains: ["vitejs.dev"], excluded_domains: [], sources: [{}, {}] },
      ['query "vite"', 'allowed_domains ["vitejs.dev"]', "sources 2"],
    ],
    ["web_search", { query: "x", source_count: 4 }, ['query "x"', "sources 4"]],
  ])("%s %j", (name, args, expected) => {
    expect(shown(name, args)).toEqual(expected);
  });

  it("collapses white space and cuts the value to 72 characters; the title keeps the full JSON", () => {
    const pattern = `a\n\n  b${"c".repeat(100)}`;
    const [chip] = paramChips("grep", { pattern });
    expect(chip?.value).toBe(`${JSON.stringify(pattern).replace(/\s+/g, " ").slice(0, 72)}…`);
    expect(chip?.title).toBe(`pattern=${JSON.stringify(pattern)}`);
  });
});
