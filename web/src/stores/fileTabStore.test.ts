import { describe, expect, it } from "vitest";
import { createFileTabStore } from "./fileTabStore";

const paths = (store: ReturnType<typeof createFileTabStore>) => store.getState().tabs.map((t) => t.path);

describe("fileTabStore", () => {
  it("opens a file once, shows the panel, ignores files that cannot be opened", () => {
    const store = createFileTabStore();
    store.openFile("/a/x.md");
    store.openFile("/a/x.md", { hideTree: true });
    store.openFile("/a/y.zip");
    expect(store.getState()).toMatchObject({ activeTab: "/a/x.md", isOpen: true, showTree: false });
    expect(store.getState().tabs).toEqual([{ path: "/a/x.md", name: "x.md", ext: "md", type: "markdown" }]);
  });

  it.each([
    ["the active middle tab hands over to the next", "/b.md", "/b.md", "/c.md"],
    ["the active last tab hands over to the new last", "/c.md", "/c.md", "/b.md"],
    ["another tab keeps the active one", "/a.md", "/c.md", "/c.md"],
  ])("closing: %s", (_name, closed, active, expected) => {
    const store = createFileTabStore();
    ["/a.md", "/b.md", "/c.md"].forEach((path) => store.openFile(path));
    store.activateTab(active);
    store.closeTab(closed);
    expect(store.getState().activeTab).toBe(expected);
  });

  it("closing the only tab leaves none active; closing an unknown path changes nothing", () => {
    const store = createFileTabStore();
    store.openFile("/a.md");
    const before = store.getState();
    store.closeTab("/nope");
    expect(store.getState()).toBe(before);
    store.closeTab("/a.md");
    expect(store.getState().activeTab).toBeNull();
  });

  it.each([
    ["/c.md", "/a.md", ["/c.md", "/a.md", "/b.md"]],
    ["/a.md", null, ["/b.md", "/c.md", "/a.md"]],
    ["/a.md", "/nope", ["/b.md", "/c.md", "/a.md"]],
    ["/a.md", "/a.md", ["/a.md", "/b.md", "/c.md"]],
    ["/nope", "/a.md", ["/a.md", "/b.md", "/c.md"]],
  ])("reorderTab(%j, %j)", (path, before, expected) => {
    const store = createFileTabStore();
    ["/a.md", "/b.md", "/c.md"].forEach((p) => store.openFile(p));
    store.reorderTab(path, before);
    expect(paths(store)).toEqual(expected);
  });

  it("adds the goal tab once; keeps dirty marks and drafts per path", () => {
    const store = createFileTabStore();
    store.openGoal();
    store.openGoal();
    expect(store.getState().tabs).toEqual([{ path: "goal://current", name: "目标", ext: "", type: "goal" }]);
    store.setPathDirty("/a", true);
    const dirty = store.getState();
    store.setPathDirty("/a", true);
    expect(store.getState()).toBe(dirty);
    store.setPathDirty("/a", false);
    store.setDraft("/a", "text");
    store.setDraft("/b", "other");
    store.setDraft("/a", null);
    expect(store.getState()).toMatchObject({ dirtyPaths: {}, drafts: { "/b": "other" } });
    store.refreshFiles();
    store.refreshTree();
    store.close();
    expect(store.getState()).toMatchObject({ refreshVersion: 1, treeRefreshVersion: 1, isOpen: false });
    expect(store.getState().tabs).toHaveLength(1);
  });
});
