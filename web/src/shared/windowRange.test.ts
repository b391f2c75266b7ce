import { describe, expect, it } from "vitest";
import { keepIndexes } from "./windowRange";

describe("keepIndexes", () => {
  it.each([
    ["nothing kept", [3, 4, 5], [], [3, 4, 5]],
    ["a kept index already drawn", [3, 4, 5], [4], [3, 4, 5]],
    ["a kept index before the window", [3, 4, 5], [0], [0, 3, 4, 5]],
    ["kept indexes on both sides, one twice", [3, 4], [9, 1, 9], [1, 3, 4, 9]],
    ["unknown and out-of-range indexes are left out", [3], [undefined, -1, 10], [3]],
  ])("%s", (_name, drawn, kept, expected) => {
    expect(keepIndexes(drawn, kept, 10)).toEqual(expected);
  });
});
