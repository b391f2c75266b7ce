import { describe, expect, it } from "vitest";
import { normaliseFileAddress, remarkFileImages } from "./fileImages";

describe("file images", () => {
  it.each([
    ["/api/files?path=%2Fw%2Fa%20b.png", "/api/files?path=%2Fw%2Fa%20b.png"],
    ["/api/files?path=/w/a b.png", "/api/files?path=%2Fw%2Fa%20b.png"],
    ["/files?path=/w/x.png", "/files?path=%2Fw%2Fx.png"],
    ["/api/files?path=%E0%A4%A", "/api/files?path=%25E0%25A4%25A"],
    ["https://example.com/a.png", "https://example.com/a.png"],
  ])("%s", (address, normalised) => {
    expect(normaliseFileAddress(address)).toBe(normalised);
  });

  it("turns a file image left in text into an image node", () => {
    const tree = {
      type: "root",
      children: [{ type: "paragraph", children: [{ type: "text", value: "看 ![图](/api/files?path=/w/my pic.png) 这张" }] }],
    };
    remarkFileImages()(tree);
    expect(tree.children[0]!.children).toEqual([
      { type: "text", value: "看 " },
      { type: "image", url: "/api/files?path=%2Fw%2Fmy%20pic.png", alt: "图" },
      { type: "text", value: " 这张" },
    ]);
  });
});
