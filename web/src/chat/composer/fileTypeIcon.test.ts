import { describe, expect, it } from "vitest";
import { fileIconKind } from "./fileTypeIcon";

describe("file type icon", () => {
  it.each([
    ["报表.XLSX", "spreadsheet"],
    ["data.csv", "spreadsheet"],
    ["deck.ppsm", "presentation"],
    ["book.epub", "book"],
    ["config.yaml", "data"],
    [".env", "config"],
    ["repo/.gitignore", "config"],
    ["main.rs", "code"],
    ["notes.md", "text"],
    ["report.pdf", "text"],
    ["README", "text"],
  ])("%s shows the %s icon", (name, kind) => expect(fileIconKind(name)).toBe(kind));
});
