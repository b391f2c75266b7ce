import { describe, expect, it } from "vitest";
import { fileContentUrl, rawFileUrl } from "./fileAddresses";

describe("file addresses", () => {
  it("encodes the path as one query value", () => {
    expect(fileContentUrl("/a b/c&d.png")).toBe("/api/files?path=%2Fa%20b%2Fc%26d.png");
  });

  it.each([
    ["\\my docs\\a.html", "/api/raw/my%20docs/a.html"],
    ["/home/u/site/index.html", "/api/raw/home/u/site/index.html"],
    ["C:\\Users\\文档\\x#1.html", "/api/raw/C%3A/Users/%E6%96%87%E6%A1%A3/x%231.html"],
  ])("rawFileUrl(%j)", (path, url) => {
    expect(rawFileUrl(path)).toBe(url);
  });
});
