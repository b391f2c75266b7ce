import { describe, expect, it } from "vitest";
import { ACCEPTED_FILES, classifyFile, extensionOf, type FileClass } from "./attachmentFiles";
import { charCountLabel } from "./attachmentRecord";

describe("classifyFile", () => {
  it.each<[string, string, FileClass]>([
    ["cat.png", "image/png", "image"],
    ["photo", "image/heic", "image"],
    ["报告.PDF", "application/pdf", "document"],
    ["data.csv", "text/csv", "document"],
    ["notes.md", "", "text"],
    [".gitignore", "", "text"],
    [".env", "", "text"],
    ["archive.tar.gz", "application/gzip", "unsupported"],
    ["notes", "", "unsupported"],
    ["dir.d/file", "", "unsupported"],
  ])("%s (%s) is %s", (name, type, expected) => {
    expect(classifyFile({ name, type })).toBe(expected);
  });

  it.each<[string, string]>([
    ["a.B.TXT", "txt"],
    ["C:\\x.y\\z", ""],
    ["noext", ""],
  ])("extensionOf(%j) is %j", (name, expected) => {
    expect(extensionOf(name)).toBe(expected);
  });

  it("accepts images and the listed extensions in the chooser", () => {
    const accepted = ACCEPTED_FILES.split(",");
    expect(accepted).toContain("image/*");
    expect(accepted).toContain(".xlsb");
    expect(accepted).toContain(".gitignore");
    expect(accepted).toHaveLength(1 + 21 + 65);
  });

  it("counts characters with digit grouping", () => {
    expect(charCountLabel("x".repeat(12345))).toBe("12,345 字符");
  });
});
