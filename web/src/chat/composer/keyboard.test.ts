import { describe, expect, it } from "vitest";
import { cycleIndex, keyAction, type KeyAction, type KeyContext, type KeyInput } from "./keyboard";

const key = (name: string, fields: Partial<KeyInput> = {}): KeyInput => ({
  key: name,
  shiftKey: false,
  ctrlKey: false,
  metaKey: false,
  isComposing: false,
  keyCode: 0,
  ...fields,
});
const context = (fields: Partial<KeyContext> = {}): KeyContext => ({
  composing: false,
  lastCompositionEnd: null,
  now: 10_000,
  list: "none",
  ...fields,
});

describe("keyAction", () => {
  it.each<[string, KeyInput, KeyContext, KeyAction]>([
    ["Enter sends", key("Enter"), context(), "send"],
    ["Shift+Enter keeps its line break", key("Enter", { shiftKey: true }), context(), "default"],
    ["Ctrl+Enter inserts a line break", key("Enter", { ctrlKey: true }), context(), "line-break"],
    ["Cmd+Enter inserts a line break", key("Enter", { metaKey: true }), context({ list: "entries" }), "line-break"],
    ["Enter while composing", key("Enter"), context({ composing: true }), "ignore"],
    ["Enter with the event's composing flag", key("Enter", { isComposing: true }), context(), "ignore"],
    ["Enter with key code 229", key("Enter", { keyCode: 229 }), context(), "ignore"],
    ["Enter 99 ms after composition end", key("Enter"), context({ lastCompositionEnd: 9_901 }), "ignore"],
    ["Enter 100 ms after composition end", key("Enter"), context({ lastCompositionEnd: 9_900 }), "send"],
    ["Ctrl+Enter while composing is ignored", key("Enter", { ctrlKey: true }), context({ composing: true }), "ignore"],
    ["Down in an open list", key("ArrowDown"), context({ list: "entries" }), "list-next"],
    ["Up in an open list", key("ArrowUp"), context({ list: "entries" }), "list-prev"],
    ["Enter in an open list picks", key("Enter"), context({ list: "entries" }), "list-pick"],
    ["Escape closes the list", key("Escape"), context({ list: "entries" }), "list-close"],
    ["Escape closes an empty list", key("Escape"), context({ list: "empty" }), "list-close"],
    ["Escape without a list", key("Escape"), context(), "default"],
    ["Enter in an empty list sends", key("Enter"), context({ list: "empty" }), "send"],
    ["Down in an empty list", key("ArrowDown"), context({ list: "empty" }), "default"],
    ["Down without a list", key("ArrowDown"), context(), "default"],
    ["a letter", key("a"), context({ list: "entries" }), "default"],
  ])("%s", (_, input, ctx, expected) => {
    expect(keyAction(input, ctx)).toBe(expected);
  });

  it.each<[number, number, 1 | -1, number]>([
    [0, 3, 1, 1],
    [2, 3, 1, 0],
    [0, 3, -1, 2],
    [0, 0, 1, 0],
  ])("cycleIndex(%d, %d, %d) is %d", (index, count, step, expected) => {
    expect(cycleIndex(index, count, step)).toBe(expected);
  });
});
