import { describe, expect, it } from "vitest";
import { createTerminalTabStore } from "./terminalTabStore";

describe("terminal tab store", () => {
  it("opens with a first tab, counts titles and moves the active tab when one closes", () => {
    const store = createTerminalTabStore();
    store.open();
    const first = store.getState().tabs[0]!;
    expect(first.id).toMatch(/^term-\d+-[0-9a-z]{6}$/);
    const second = store.addTab();
    const third = store.addTab();
    expect(store.getState().tabs.map((tab) => tab.title)).toEqual(["终端 1", "终端 2", "终端 3"]);
    store.activateTab(second);
    store.closeTab(second);
    expect(store.getState().activeTabId).toBe(third);
    store.closeTab(first.id);
    store.closeTab(third);
    expect(store.getState()).toMatchObject({ tabs: [], activeTabId: null, isOpen: false });
    store.toggle();
    expect(store.getState().tabs[0]?.title).toBe("终端 4");
  });

  it.each([
    [50, 120],
    [500, 500],
    [2000, 800],
  ])("height %i is kept as %i", (asked, kept) => {
    const store = createTerminalTabStore();
    store.setHeight(asked);
    expect(store.getState().height).toBe(kept);
  });
});
