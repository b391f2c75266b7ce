import { describe, expect, it } from "vitest";
import { shownOutput, stepPatch } from "./stepPatch";
import { webSources } from "./webSources";

const PATCH = "--- a/x\n+++ b/x\n@@ -1 +1 @@\n-a\n+b\n";

describe("stepPatch", () => {
  it("takes the diff of a file write or edit", () => {
    expect(stepPatch({ name: "file_edit", diff: PATCH, output: "" })).toBe(PATCH);
  });

  it("takes a patch embedded in the output and shows the rest without it", () => {
    const output = `已写入\n\n\n<!--diff-viewer:begin-->\n${PATCH}<!--diff-viewer:end-->\n\n\n完成`;
    expect(stepPatch({ name: "file_write", diff: null, output })).toBe(PATCH);
    expect(shownOutput(output)).toBe("已写入\n\n完成");
  });

  it("has none for other outputs", () => {
    expect(stepPatch({ name: "code_run", diff: PATCH, output: "ok" })).toBeNull();
    expect(stepPatch({ name: "file_write", diff: null, output: "<!--diff-viewer:begin-->no end" })).toBeNull();
    expect(shownOutput("plain")).toBe("plain");
  });
});

describe("webSources", () => {
  it("keeps http and https addresses, names them by title or domain", () => {
    expect(
      webSources([
        { url: "https://www.example.com/a", title: " 示例 " },
        { url: "http://docs.test/b" },
        { url: "javascript:alert(1)", title: "x" },
        { url: "not a url" },
        { title: "no address" },
        "text",
      ]),
    ).toEqual([
      { url: "https://www.example.com/a", title: "示例", domain: "example.com" },
      { url: "http://docs.test/b", title: "docs.test", domain: "docs.test" },
    ]);
  });

  it("has none without a list", () => {
    expect(webSources(undefined)).toEqual([]);
  });
});
