import { describe, expect, it } from "vitest";
import { getApiBase, resolveApiUrl, setApiBase } from "./apiBase";

describe("resolveApiUrl", () => {
  const cases: Array<[string, string, string]> = [
    ["", "/api/files?path=a%20b", "/api/files?path=a%20b"],
    ["", "", ""],
    ["http://127.0.0.1:51234", "/api/files?path=a%20b", "http://127.0.0.1:51234/api/files?path=a%20b"],
    ["http://127.0.0.1:51234", "", ""],
    ["http://127.0.0.1:51234", "api/files", "api/files"],
    ["http://127.0.0.1:51234", "https://example.com/a.png", "https://example.com/a.png"],
    ["http://127.0.0.1:51234", "data:image/png;base64,AA", "data:image/png;base64,AA"],
  ];
  it.each(cases)("with base %j, %j becomes %j", (base, address, resolved) => {
    setApiBase(base);
    expect(getApiBase()).toBe(base);
    expect(resolveApiUrl(address)).toBe(resolved);
  });
});
