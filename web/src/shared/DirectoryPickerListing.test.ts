import { describe, expect, it } from "vitest";
import { canGoUp, folderListingOf } from "./DirectoryPickerListing";

describe("folderListingOf", () => {
  it("keeps the folder, its parent and only the sub-folders", () => {
    const listing = folderListingOf({
      path: "/home/k",
      parent: "/home",
      entries: [
        { name: "docs", path: "/home/k/docs", is_dir: true },
        { name: "a.txt", path: "/home/k/a.txt", is_dir: false },
        { name: "", path: "/home/k/x", is_dir: true },
        { name: "broken", is_dir: true },
      ],
    });
    expect(listing).toEqual({
      path: "/home/k",
      parent: "/home",
      folders: [
        { name: "docs", path: "/home/k/docs" },
        { name: "/home/k/x", path: "/home/k/x" },
      ],
    });
  });

  it.each<[unknown, boolean]>([
    [{ path: "/", parent: null }, false],
    [{ path: "/", parent: "" }, false],
    [{ path: "/", parent: "/" }, false],
    [{ path: "/a", parent: "/" }, true],
  ])("going up from %j: %s", (answer, expected) => {
    expect(canGoUp(folderListingOf(answer))).toBe(expected);
  });

  it("an answer of another shape lists nothing", () => {
    expect(folderListingOf("x")).toEqual({ path: "", parent: null, folders: [] });
  });
});
