import { describe, expect, it } from "vitest";
import { clampHeight, inlineMaxHeight } from "./inlineHeight";
import { pictureBeside, pictureName } from "./names";
import { previewAddress, previewLabel } from "./previewWindow";

describe("preview windows", () => {
  it.each<[string, string | undefined, string]>([
    ["abcdefghijklmnop", undefined, "ig-preview-abcdefghijkl"],
    ["a b/c:d_e-f?g", undefined, "ig-preview-a-b/c:d_e-f-"],
    ["x", "ig-preview-预览 1", "ig-preview----1"],
    ["x", "l".repeat(70), "l".repeat(64)],
    ["tok", "", "ig-preview-tok"],
  ])("token %j and label %j give %j", (token, label, expected) => expect(previewLabel(token, label)).toBe(expected));

  it.each<[string, string]>([
    ["http://127.0.0.1:5173/index.html?thread=1#top", "http://127.0.0.1:5173/index.html?infographicPreview=a%2Fb+c"],
    ["not an address", "/?infographicPreview=a%2Fb%20c"],
  ])("from %s the browser opens %s", (current, expected) => expect(previewAddress("a/b c", current)).toBe(expected));
});

describe("names and sizes", () => {
  it.each<[string, string, string]>([
    ["/w/Plan.INFOGRAPHIC", "Plan.png", "/w/Plan.png"],
    ["/w/.infographic", "infographic.png", "/w/.png"],
    ["/w/notes", "notes.png", "/w/notes.png"],
  ])("%s is saved as %s, beside it %s", (path, name, beside) => {
    expect(pictureName(path, "png")).toBe(name);
    expect(pictureBeside(path, "png")).toBe(beside);
  });

  it.each<[number, number]>([
    [100, 120],
    [500, 310],
    [2000, 520],
  ])("a window %d px high allows %d px inline", (inner, max) => expect(inlineMaxHeight(inner)).toBe(max));

  it("keeps reported heights between 120 px and the maximum", () => {
    expect([clampHeight(40, 300), clampHeight(250.4, 300), clampHeight(900, 300)]).toEqual([120, 250, 300]);
  });
});
