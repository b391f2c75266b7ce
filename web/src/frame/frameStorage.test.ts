import { describe, expect, it } from "vitest";
import { readFilePanelWidth, readSidebarHidden, storeFilePanelWidth, storeSidebarHidden } from "./frameStorage";

const storage = (entries: Record<string, string>) => ({ getItem: (key: string) => entries[key] ?? null });

const refusing = {
  getItem: (): string | null => {
    throw new Error("SecurityError");
  },
  setItem: () => {
    throw new Error("QuotaExceededError");
  },
};

describe("sidebar hidden flag", () => {
  it.each<[Record<string, string>, boolean]>([
    [{}, false],
    [{ "sidebar-hidden": "1" }, true],
    [{ "sidebar-hidden": "0", "sidebar-collapsed": "1" }, false],
    [{ "sidebar-collapsed": "1" }, true],
    [{ "sidebar-collapsed": "true" }, false],
    [{ "sidebar-hidden": "yes", "sidebar-collapsed": "1" }, true],
    [{ "sidebar-hidden": "2" }, false],
  ])("%j → %s", (entries, hidden) => {
    expect(readSidebarHidden(storage(entries))).toBe(hidden);
  });

  it("storage failures mean shown, and writes that fail are ignored", () => {
    expect(readSidebarHidden(refusing)).toBe(false);
    expect(() => storeSidebarHidden(true, refusing)).not.toThrow();
  });

  it("writes 1 and 0", () => {
    const written: Record<string, string> = {};
    const target = { setItem: (key: string, value: string) => (written[key] = value) };
    storeSidebarHidden(true, target);
    expect(written).toEqual({ "sidebar-hidden": "1" });
    storeSidebarHidden(false, target);
    expect(written).toEqual({ "sidebar-hidden": "0" });
  });
});

describe("file panel width", () => {
  it.each([
    [undefined, 480],
    ["600", 600],
    ["320", 320],
    ["900", 900],
    ["1200", 480],
    ["319.5", 480],
    ["abc", 480],
    ["", 480],
    ["Infinity", 480],
    ["500.5", 500.5],
  ])("%j → %i", (stored, width) => {
    expect(readFilePanelWidth(storage(stored === undefined ? {} : { "workbench-width": stored }))).toBe(width);
  });

  it("falls back when storage refuses", () => {
    expect(readFilePanelWidth(refusing)).toBe(480);
    expect(() => storeFilePanelWidth(500, refusing)).not.toThrow();
  });
});
