import { describe, expect, it } from "vitest";
import { readPreviewToken } from "./previewToken";

describe("readPreviewToken", () => {
  it.each([
    ["", null],
    ["?igPreview=%20abc%20", "abc"],
    ["?infographicPreview=t1", "t1"],
    ["?infographicPreview=t1&igPreview=t2", "t1"],
    ["?infographicPreview=&igPreview=z", "z"],
    ["?infographicPreview=%20%20&igPreview=z", null],
    ["?igPreview=", null],
    ["?other=1", null],
  ])("%j gives %j", (search, token) => {
    expect(readPreviewToken(search)).toBe(token);
  });
});
