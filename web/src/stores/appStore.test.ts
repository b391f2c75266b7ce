import { describe, expect, it, vi } from "vitest";
import { createAppStore, type AppStoreDeps } from "./appStore";

interface Deferred {
  model: string;
  resolve: () => void;
  reject: (error: Error) => void;
}

/** A setModel whose calls wait until the test settles them. */
function controlledSetModel() {
  const calls: Deferred[] = [];
  const setModel = vi.fn(
    (model: string) =>
      new Promise<void>((resolve, reject) => calls.push({ model, resolve, reject })),
  );
  return { calls, setModel };
}

const catalogue = {
  groups: [{ provider: "p", models: [{ id: "A" }, { id: "B" }, { id: "V", multimodal: true, context_window: 8192 }] }],
  current: "A",
  current_provider: "p",
};

function makeStore(overrides: Partial<AppStoreDeps["api"]> = {}, checkUpdate: AppStoreDeps["checkUpdate"] = async () => null) {
  const api = { getModels: vi.fn(async () => structuredClone(catalogue) as unknown), setModel: vi.fn(async () => undefined), ...overrides };
  const idle: Array<() => void> = [];
  const store = createAppStore({ api, checkUpdate, runWhenIdle: (task) => idle.push(task) });
  return { api, store, idle };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("model switching", () => {
  it("sends A, then only the latest pick C; B is never sent", async () => {
    const { calls, setModel } = controlledSetModel();
    const { store } = makeStore({ setModel });
    await store.loadModels();
    const done = store.pickModel("B", "p").catch(() => undefined);
    store.pickModel("C", "p").catch(() => undefined);
    store.pickModel("V", "p").catch(() => undefined);
    expect(store.getState()).toMatchObject({ currentModel: "V", modelSwitching: true });
    calls[0]!.resolve();
    await flush();
    expect(setModel.mock.calls.map(([model]) => model)).toEqual(["B", "V"]);
    calls[1]!.resolve();
    await done;
    expect(store.getState()).toMatchObject({ currentModel: "V", modelSwitching: false });
  });

  it("a failed last request shows the confirmed choice again and rejects", async () => {
    const { calls, setModel } = controlledSetModel();
    const { store } = makeStore({ setModel });
    await store.loadModels();
    const first = store.pickModel("B", "p");
    const last = store.pickModel("C", "p");
    calls[0]!.resolve();
    await flush();
    calls[1]!.reject(new Error("切换模型失败（HTTP 500）"));
    await expect(last).rejects.toThrow("切换模型失败（HTTP 500）");
    expect(first).toBe(last);
    expect(store.getState()).toMatchObject({ currentModel: "B", currentProvider: "p", modelSwitching: false });
  });

  it("a failure with a newer pick pending keeps the newer pick", async () => {
    const { calls, setModel } = controlledSetModel();
    const { store } = makeStore({ setModel });
    await store.loadModels();
    const task = store.pickModel("B", "p");
    store.pickModel("V", "p").catch(() => undefined);
    calls[0]!.reject(new Error("500"));
    await flush();
    expect(store.getState().currentModel).toBe("V");
    calls[1]!.resolve();
    await task;
    expect(store.getState()).toMatchObject({ currentModel: "V", modelSwitching: false });
  });

  it("picking the current model sends nothing", async () => {
    const { api, store } = makeStore();
    await store.loadModels();
    await store.pickModel("A", "p");
    expect(api.setModel).not.toHaveBeenCalled();
  });

  it("a catalogue arriving during a switch does not overwrite the shown choice", async () => {
    const { calls, setModel } = controlledSetModel();
    const { store } = makeStore({ setModel });
    await store.loadModels();
    const task = store.pickModel("B", "p");
    await store.loadModels();
    expect(store.getState().currentModel).toBe("B");
    calls[0]!.resolve();
    await task;
  });
});

describe("catalogue", () => {
  it("coalesces simultaneous loads and keeps an unchanged catalogue identical", async () => {
    const { api, store } = makeStore();
    await Promise.all([store.loadModels(), store.loadModels()]);
    expect(api.getModels).toHaveBeenCalledTimes(1);
    const groups = store.getState().modelGroups;
    const state = store.getState();
    await store.loadModels();
    expect(api.getModels).toHaveBeenCalledTimes(2);
    expect(store.getState().modelGroups).toBe(groups);
    expect(store.getState()).toBe(state);
  });

  it("reads the current model's traits; a failed load changes nothing", async () => {
    const { store } = makeStore();
    await store.loadModels();
    expect([store.currentModelIsMultimodal(), store.currentModelWindow()]).toEqual([false, 0]);
    await store.pickModel("V", "p");
    expect([store.currentModelIsMultimodal(), store.currentModelWindow()]).toEqual([true, 8192]);
    const failing = makeStore({ getModels: vi.fn(() => Promise.reject(new Error("500"))) });
    await failing.store.loadModels();
    expect(failing.store.getState().modelGroups).toBeNull();
  });

  it("is null until the first answer; a failed load keeps the groups and gives its message until a good one", async () => {
    const getModels = vi.fn<AppStoreDeps["api"]["getModels"]>(() => Promise.reject(new Error("502 Bad Gateway")));
    const { store } = makeStore({ getModels });
    expect(store.getState().modelGroups).toBeNull();
    await store.loadModels();
    expect(store.getState()).toMatchObject({ modelGroups: null, modelGroupsError: "502 Bad Gateway" });
    getModels.mockResolvedValueOnce({ groups: [] });
    await store.loadModels();
    expect(store.getState()).toMatchObject({ modelGroups: [], modelGroupsError: "" });
    await store.loadModels();
    expect(store.getState()).toMatchObject({ modelGroups: [], modelGroupsError: "502 Bad Gateway" });
  });
});

describe("views and updates", () => {
  it("returns from administration to the view it was opened from and reloads the catalogue when idle", async () => {
    const { api, store, idle } = makeStore();
    store.setView("work");
    store.openAdmin();
    store.openAdmin();
    expect(store.getState()).toMatchObject({ view: "admin", returnView: "work" });
    store.closeAdmin();
    expect(store.getState().view).toBe("work");
    expect(api.getModels).not.toHaveBeenCalled();
    idle.forEach((task) => task());
    await flush();
    expect(api.getModels).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["a newer release", async () => ({ version: "0.3.0" }), { updateAvailable: true, latestVersion: "0.3.0" }],
    ["none", async () => null, { updateAvailable: false, latestVersion: "" }],
    ["a failure", async () => Promise.reject(new Error("timeout")), { updateAvailable: false, latestVersion: "" }],
  ])("the silent check with %s", async (_name, check, expected) => {
    const { store } = makeStore({}, check);
    await store.checkUpdate();
    expect(store.getState()).toMatchObject(expected);
  });
});
