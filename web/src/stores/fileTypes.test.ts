import { describe, expect, it } from "vitest";
import { baseName, fileExtension, fileTypeOf, formatSize } from "./fileTypes";

describe("fileTypeOf", () => {
  it.each([
    ["README.MD", { label: "Markdown", type: "markdown" }],
    ["/srv/backup.tar.gz", null],
    ["/src/Makefile", { label: "文件", type: "text" }],
    ["notes.txt", { label: "文本", type: "text" }],
    ["shot.png", { label: "图片", type: "image" }],
    ["page.htm", { label: "HTML", type: "html" }],
    ["a.infographic", { label: "Infographic", type: "infographic" }],
    ["clip.MOV", { label: "Video", type: "video" }],
    ["song.m4a", { label: "Audio", type: "audio" }],
    ["doc.pdf", { label: "PDF", type: "pdf" }],
    ["main.cpp", { label: "C++", type: "code" }],
    ["x.hpp", { label: "Header", type: "code" }],
    ["run.ps1", { label: "PowerShell", type: "code" }],
    ["app.log", { label: "Log", type: "text" }],
    ["data.sqlite3", null],
    ["report.docx", null],
    ["trailing.", null],
    ["archive.weird", { label: "文件", type: "text" }],
  ])("%s", (path, expected) => {
    expect(fileTypeOf(path)).toEqual(expected);
  });

  it("takes the extension of the whole path", () => {
    expect(fileExtension("/a.b/c")).toBe("b/c");
    expect(fileExtension("Makefile")).toBe("makefile");
  });
});

describe("formatSize", () => {
  it.each([
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1536, "1.5 KB"],
    [1048575, "1024.0 KB"],
    [5242880, "5.0 MB"],
  ])("%i bytes", (bytes, text) => {
    expect(formatSize(bytes)).toBe(text);
  });
});

describe("names and addresses", () => {
  it.each([
    ["C:\\work\\报告.md", "报告.md"],
    ["/home/u/dir/", "/home/u/dir/"],
    ["plain", "plain"],
  ])("baseName(%j)", (path, name) => {
    expect(baseName(path)).toBe(name);
  });
});
