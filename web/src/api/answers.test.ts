import { afterEach, describe, expect, it, vi } from "vitest";
import { apiClient as c } from "./client";
import { CONTEXT_ITEMS_CHANGED_EVENT, loadContextItems, notifyContextItemsChanged } from "./contextItems";
import { jsonAnswer, stubFetch } from "./testing/fetchStub";

afterEach(() => vi.unstubAllGlobals());

const regular = { pinned: false, favorite: false, parent_id: null, bound_skill: "" };

// [call, JSON answer, what the call returns]
const answers: Array<[string, () => Promise<unknown>, unknown, unknown]> = [
  [
    "listThreadsPage: a conversation page",
    () => c.listThreadsPage(),
    { items: [{ id: "a", pinned: true }], has_more: true, next_cursor: "n" },
    { items: [{ id: "a", ...regular, pinned: true }], has_more: true, next_cursor: "n" },
  ],
  ["createThread: the normalised record", () => c.createThread(), { id: "n", title: "新对话" }, { id: "n", title: "新对话", ...regular }],
  ["updateThread: the normalised record", () => c.updateThread("n", { favorite: true }), { id: "n", favorite: true }, { id: "n", ...regular, favorite: true }],
  ["getMessagesPage: the answer", () => c.getMessagesPage("t"), { items: [], total: 0 }, { items: [], total: 0 }],
  ["getWorkdir: work_dir", () => c.getWorkdir("t"), { work_dir: "/w" }, "/w"],
  ["getWorkdir: absent work_dir", () => c.getWorkdir("t"), {}, ""],
  ["setWorkdir: empty work_dir", () => c.setWorkdir("t", ""), { work_dir: "" }, ""],
  ["getActiveThreadIds: ids", () => c.getActiveThreadIds(), { ids: ["b", "a"] }, ["b", "a"]],
  ["goal.get: goal", () => c.goal.get("t"), { goal: null }, null],
  ["goal.put: goal", () => c.goal.put("t", { title: "g" }), { goal: { title: "g", status: "intake" } }, { title: "g", status: "intake" }],
  ["saveWorkingMemory: working_memory", () => c.saveWorkingMemory("sent", "t"), { working_memory: "saved" }, "saved"],
  ["saveWorkingMemory: the content sent when the answer has none", () => c.saveWorkingMemory("sent", "t"), {}, "sent"],
  ["getTools: a top-level list", () => c.getTools(), [{ name: "grep" }], [{ name: "grep" }]],
  ["fsDefaultRoot: path", () => c.fsDefaultRoot(), { path: "/home/u" }, "/home/u"],
  ["fsDefaultRoot: absent path", () => c.fsDefaultRoot(), {}, ""],
  ["fsSearch: entries", () => c.fsSearch("/w", "a"), { entries: [{ path: "/w/a" }] }, [{ path: "/w/a" }]],
  ["fsSearch: absent entries", () => c.fsSearch("/w", "a"), {}, []],
  ["fsWriteDataUrl: path", () => c.fsWriteDataUrl("/w/a.png", "data:,"), { path: "/w/b.png" }, "/w/b.png"],
  ["wechat.imageModels: models", () => c.wechat.imageModels(), { models: ["m1"] }, ["m1"]],
  ["wechat.generateImage: the answer", () => c.wechat.generateImage("p", "m"), { url: "/u", path: "/p" }, { url: "/u", path: "/p" }],
  ["providers.listSummary: items", () => c.providers.listSummary(), { items: [{ id: "p" }] }, [{ id: "p" }]],
  ["providers.credential: api_key", () => c.providers.credential("p"), { api_key: "sk-1" }, "sk-1"],
  ["skills.list: skills", () => c.skills.list(), { skills: [{ name: "k" }] }, [{ name: "k" }]],
  ["skills.install: result dropped", () => c.skills.install({}), { ok: true }, undefined],
  ["skills.remove: result dropped", () => c.skills.remove("k"), { ok: true }, undefined],
  ["browser.saveConfig: nothing returned", () => c.browser.saveConfig({}), { ok: true }, undefined],
  ["browser.getStatus: the answer", () => c.browser.getStatus(), { connected: false }, { connected: false }],
  ["previewSchedule: times", () => c.previewSchedule("cron", {}), { times: ["2026-01-01T09:00:00Z"] }, ["2026-01-01T09:00:00Z"]],
  ["mcp.importConfig: items", () => c.mcp.importConfig({}), { items: [{ id: "m" }] }, [{ id: "m" }]],
  ["work.scanRuntimes: items", () => c.work.scanRuntimes(), { items: [{ id: "codex" }] }, [{ id: "codex" }]],
  ["work.cancelRun: run", () => c.work.cancelRun("r"), { run: { id: "r", status: "cancelled" } }, { id: "r", status: "cancelled" }],
  ["deleteThread: nothing", () => c.deleteThread("t"), { ok: true }, undefined],
];

describe("answers", () => {
  it.each(answers)("%s", async (_, call, answer, result) => {
    stubFetch(() => jsonAnswer(answer));
    expect(await call()).toEqual(result);
  });

  it("loadContextItems reads items whatever the status", async () => {
    stubFetch(() => jsonAnswer({ items: [{ type: "sop", name: "s" }] }, 500, "Internal Server Error"));
    expect(await loadContextItems()).toEqual([{ type: "sop", name: "s" }]);
  });
});

describe("context-items change event", () => {
  function countChanges(): () => number {
    const target = new EventTarget();
    let count = 0;
    target.addEventListener(CONTEXT_ITEMS_CHANGED_EVENT, () => count++);
    vi.stubGlobal("window", target);
    return () => count;
  }

  const file = new File(["x"], "a.md");
  // [call, whether it changes the context items]
  const calls: Array<[string, () => Promise<unknown>, boolean]> = [
    ["sops.save", () => c.sops.save("s", "c"), true],
    ["sops.remove", () => c.sops.remove("s"), true],
    ["skills.install", () => c.skills.install({}), true],
    ["skills.installBundle", () => c.skills.installBundle("k", [file]), true],
    ["skills.patch", () => c.skills.patch("k", { enabled: true }), true],
    ["skills.remove", () => c.skills.remove("k"), true],
    ["skills.saveFile", () => c.skills.saveFile("k", "a.md", "c"), true],
    ["skills.githubImportStream", () => c.skills.githubImportStream([], () => {}), true],
    ["sops.read", () => c.sops.read("s"), false],
    ["skills.upload", () => c.skills.upload(file), false],
    ["skills.uploadBundle", () => c.skills.uploadBundle([file]), false],
  ];

  it.each(calls)("%s: after success", async (_, call, changes) => {
    const changed = countChanges();
    stubFetch(() => jsonAnswer({}));
    await call();
    expect(changed()).toBe(changes ? 1 : 0);
  });

  it.each(calls.filter(([, , changes]) => changes))("%s: not after a failure", async (_, call) => {
    const changed = countChanges();
    stubFetch(() => jsonAnswer({ detail: "no" }, 500, "Internal Server Error"));
    await expect(call()).rejects.toThrow();
    expect(changed()).toBe(0);
  });

  it("outside a window nothing is fired", () => {
    expect(() => notifyContextItemsChanged()).not.toThrow();
  });
});
