import { describe, expect, it } from "vitest";
import { externalLinkTarget } from "./externalLinks";

const base = "http://127.0.0.1:51234";

describe("externalLinkTarget", () => {
  it.each([
    ["https://example.com/docs", "https://example.com/docs"],
    ["HTTP://Example.com/", "HTTP://Example.com/"],
    [`${base}/api/files?path=a`, null],
    ["http://127.0.0.1:9000/x", null],
    ["http://localhost:5173/", null],
    ["https://localhost/", null],
    ["mailto:someone@example.com", null],
    ["/c/t1", null],
    ["docs/readme.md", null],
    ["https://exa mple.com/", null],
    [null, null],
  ])("%j opens %j", (href, target) => {
    expect(externalLinkTarget(href, base)).toBe(target);
  });

  it("without an API base only the host decides", () => {
    expect(externalLinkTarget("http://127.0.0.1:51234/x", "")).toBeNull();
    expect(externalLinkTarget("https://example.com/", "")).toBe("https://example.com/");
  });
});
