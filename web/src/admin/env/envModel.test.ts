import { describe, expect, it } from "vitest";
import { envItems, versionBadge } from "./envModel";

describe("versionBadge", () => {
  it.each([
    ["3.12.1", "v3.12.1"],
    ["v20.11.0", "v20.11.0"],
    ["Installed", "Available"],
  ])("%s shows %s", (version, badge) => {
    expect(versionBadge(version)).toBe(badge);
  });
});

describe("envItems", () => {
  it("keeps the fixed names in order, drops others and counts absent names as missing", () => {
    const items = envItems(
      { go: { version: null, install_command: "apt install golang" }, python: { version: "3.11" }, ruby: { version: "3" } },
      ["python", "go", "java"],
    );
    expect(items).toEqual([
      { name: "python", version: "3.11", installCommand: null },
      { name: "go", version: null, installCommand: "apt install golang" },
      { name: "java", version: null, installCommand: null },
    ]);
  });

  it("reads an answer without the map as all missing", () => {
    expect(envItems(undefined, ["git"])).toEqual([{ name: "git", version: null, installCommand: null }]);
  });
});
