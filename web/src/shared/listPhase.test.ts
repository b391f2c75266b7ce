import { describe, expect, it } from "vitest";
import { listPhase, type ListPhase } from "./listPhase";

describe("listPhase", () => {
  it.each<[string, readonly unknown[] | null, string, ListPhase]>([
    ["no answer yet", null, "", "loading"],
    ["a failed first read", null, "Error: 500 Internal Server Error", "failed"],
    ["an empty answer", [], "", "empty"],
    ["an answer with entries", [1, 2], "", "listed"],
    ["a later failure keeps the empty answer", [], "Error: 500", "empty"],
    ["a later failure keeps the entries", [1], "Error: 500", "listed"],
  ])("%s", (_, list, error, phase) => {
    expect(listPhase(list, error)).toBe(phase);
  });
});
