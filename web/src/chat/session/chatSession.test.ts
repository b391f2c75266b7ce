import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { HttpError } from "../../api";
import { isAssistant, type AssistantMessage } from "../model/types";
import type { Goal } from "../../stores/goalRecord";
import { createChatSession, type ChatSessionDeps } from "./chatSession";
import type { GoalLink } from "./goalLink";

type Sink = (event: unknown) => void;
type Stream = (sink: Sink, signal: AbortSignal) => Promise<void>;

const events = (...list: Array<Record<string, unknown>>): Stream => async (sink) => list.forEach(sink);

function fakeGoals(overrides: Partial<GoalLink> = {}): GoalLink {
  return {
    fetch: vi.fn(),
    read: vi.fn(async () => null),
    store: vi.fn(),
    save: vi.fn(async () => ({})),
    isActive: vi.fn(() => false),
    startRun: vi.fn(),
    endRun: vi.fn(),
    ...overrides,
  };
}

function harness(overrides: Partial<ChatSessionDeps> = {}) {
  const chats: Stream[] = [];
  const calls: string[] = [];
  const deps: ChatSessionDeps = {
    getMessagesPage: vi.fn(async () => ({ items: [], total: 0 })),
    getThreadStatus: vi.fn(async () => ({ running: false, started_at_ms: 0 })),
    streamChat: vi.fn(async (_request, sink, signal) => {
      calls.push("chat");
      const next = chats.shift();
      if (!next) throw new Error("no scripted answer");
      await next(sink, signal);
    }),
    streamThreadReconnect: vi.fn(async () => undefined),
    cancel: vi.fn(async () => {
      calls.push("cancel");
    }),
    reply: vi.fn(async () => ({})),
    getMemory: vi.fn(async () => ({ todos: [] })),
    loadContextItems: vi.fn(async () => []),
    newThread: vi.fn(async () => "t-new"),
    refreshThreads: vi.fn(),
    addressOpened: async () => undefined,
    draftWorkDir: () => "",
    openGoalTab: vi.fn(),
    goals: fakeGoals(),
    scheduleFrame: (flush) => queueMicrotask(flush),
    ...overrides,
  };
  const session = createChatSession(deps);
  const answer = () => session.getState().messages.find(isAssistant) as AssistantMessage | undefined;
  return { session, deps, chats, calls, answer };
}

const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("chat session", () => {
  it("creates the conversation for the first message and streams the answer into it", async () => {
    const h = harness();
    h.chats.push(events({ type: "text", content: "你好" }, { type: "stream_end", duration_ms: 5 }));
    expect(await h.session.send("第一句话")).toBe(true);
    await settle();
    expect(h.deps.newThread).toHaveBeenCalledWith("第一句话", "");
    expect(h.session.getState()).toMatchObject({ threadId: "t-new", running: false });
    expect(h.answer()?.turns[0]?.text).toBe("你好");
    expect(h.answer()?.streaming).toBe(false);
  });

  it.each<[string, () => Promise<string | null>]>([
    ["answers none", async () => null],
    ["answers no id", async () => undefined as unknown as string],
    ["answers an empty id", async () => ""],
    ["throws", async () => Promise.reject(new Error("500"))],
  ])("takes both messages back, restores the quote and sends nothing when making the conversation %s", async (_name, newThread) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const h = harness({ newThread: vi.fn(newThread) });
    const quote = { text: "引用", messageId: "m0" };
    h.session.setQuote(quote);
    expect(await h.session.send("不会发出")).toBe(false);
    expect(h.session.getState()).toMatchObject({ messages: [], running: false, quote, threadId: null });
    expect(h.deps.streamChat).not.toHaveBeenCalled();
  });

  it("cancels a busy conversation's run and sends once more after a 409", async () => {
    const h = harness();
    h.session.open("t1");
    await vi.advanceTimersByTimeAsync(200);
    h.chats.push(async () => {
      throw new HttpError(409, "发送失败（HTTP 409）：busy");
    });
    h.chats.push(events({ type: "text", content: "ok" }, { type: "stream_end" }));
    await h.session.send("再来");
    await settle();
    expect(h.calls).toEqual(["chat", "cancel", "chat"]);
    expect(h.answer()?.turns[0]?.text).toBe("ok");
  });

  it("shows a failed send as an error step and keeps the queue waiting", async () => {
    const h = harness();
    h.session.open("t1");
    await vi.advanceTimersByTimeAsync(200);
    let finish: () => void = () => undefined;
    h.chats.push((_sink, _signal) => new Promise<void>((_done, fail) => (finish = () => fail(new Error("Chat HTTP 500")))));
    await h.session.send("第一条");
    expect(h.session.queueMessage("排队")).toBe(true);
    finish();
    await vi.advanceTimersByTimeAsync(5_000);
    const step = h.answer()?.turns[0]?.steps[0];
    expect(step).toMatchObject({ name: "error", output: "Chat HTTP 500", state: "error" });
    expect(h.session.getState().queue).toHaveLength(1);
    expect(h.calls).toEqual(["chat"]);
  });

  it("sends the first queued message once the server reports the run over", async () => {
    const status = vi.fn().mockResolvedValueOnce({ running: false }).mockResolvedValueOnce({ running: true }).mockResolvedValue({ running: false });
    const h = harness({ getThreadStatus: status });
    h.session.open("t1");
    await vi.advanceTimersByTimeAsync(200);
    let finish: () => void = () => undefined;
    h.chats.push((sink) => new Promise<void>((done) => (finish = () => (sink({ type: "stream_end" }), done()))));
    h.chats.push(events({ type: "text", content: "第二个回答" }, { type: "stream_end" }));
    await h.session.send("第一条");
    h.session.queueMessage("第二条");
    finish();
    await vi.advanceTimersByTimeAsync(1_000);
    expect(h.calls).toEqual(["chat", "chat"]);
    expect(h.session.getState().queue).toEqual([]);
    expect(h.session.getState().messages.filter((m) => m.role === "user").map((m) => (m as { content: string }).content)).toEqual(["第一条", "第二条"]);
  });

  it("re-attaches to a running conversation, applying the replay at once at the catch-up mark", async () => {
    const applied: number[] = [];
    const h = harness({
      getThreadStatus: vi.fn(async () => ({ running: true, started_at_ms: 42 })),
      streamThreadReconnect: vi.fn(async (_thread, sink) => {
        sink({ type: "text", content: "a" });
        sink({ type: "text", content: "b" });
        applied.push(h.answer()?.turns.length ?? -1);
        sink({ type: "replay_caught_up" });
        applied.push(h.answer()?.turns.length ?? -1);
        sink({ type: "stream_end" });
      }),
    });
    h.session.open("t1");
    await vi.advanceTimersByTimeAsync(200);
    expect(applied).toEqual([0, 1]);
    expect(h.answer()).toMatchObject({ createdAt: 42, streaming: false });
    expect(h.answer()?.turns[0]?.text).toBe("ab");
  });

  it("drops the placeholder of a re-attach that brought nothing", async () => {
    const h = harness({
      getThreadStatus: vi.fn(async () => ({ running: true, started_at_ms: 1 })),
      streamThreadReconnect: vi.fn(async () => {
        throw new Error("Reconnect HTTP 404");
      }),
    });
    h.session.open("t1");
    await vi.advanceTimersByTimeAsync(200);
    expect(h.session.getState().messages).toEqual([]);
    expect(h.session.getState().running).toBe(false);
  });

  it.each([
    ["before the history load starts", 0],
    ["while the history load is on its way", 150],
  ])("a message sent to a conversation %s lands after its history, which is kept", async (_when, waitMs) => {
    let answerPage: (page: unknown) => void = () => undefined;
    const h = harness({
      getMessagesPage: vi.fn(() => new Promise((done) => (answerPage = done))),
    });
    h.session.open("t-other");
    await vi.advanceTimersByTimeAsync(200);
    answerPage({ items: [{ id: "o1", role: "user", content: "别的对话" }], total: 1 });
    await settle();

    h.session.open("t1");
    await vi.advanceTimersByTimeAsync(waitMs);
    h.chats.push(events({ type: "text", content: "新回答" }, { type: "stream_end" }));
    const sent = h.session.send("继续");
    await vi.advanceTimersByTimeAsync(200);
    answerPage({ items: [{ id: "u1", role: "user", content: "早先的问题" }, { id: "a1", role: "assistant", content: "早先的回答" }], total: 2 });
    expect(await sent).toBe(true);
    await settle();
    const shown = h.session.getState().messages.map((message) => (message.role === "user" ? message.content : "answer"));
    expect(shown).toEqual(["早先的问题", "answer", "继续", "answer"]);
    expect(h.answer()).toBeDefined();
    expect(h.session.getState().messages.at(-1)).toMatchObject({ role: "assistant", streaming: false });
  });

  it("marks the newest open question answered after a reply, and reports a failed one", async () => {
    const reply = vi.fn().mockRejectedValueOnce(new Error("HTTP 500")).mockResolvedValue({});
    const h = harness({ reply });
    h.session.open("t1");
    await vi.advanceTimersByTimeAsync(200);
    let finish: () => void = () => undefined;
    h.chats.push((sink) => {
      sink({ type: "ask_user", question: "哪个？", options: ["A"] });
      return new Promise<void>((done) => (finish = done));
    });
    await h.session.send("问");
    await settle();
    expect(h.session.getState().asking).toBe(true);
    await h.session.answerAsk("A");
    expect(h.session.getState().askError).toBe("回复发送失败，请重试");
    await h.session.answerAsk("A");
    expect(h.session.getState()).toMatchObject({ askError: null, asking: false });
    expect(h.answer()?.turns[0]?.ask?.answered).toBe("A");
    finish();
  });
});

const ACTIVE: Goal = { title: "上线", scope: "", constraints: "", stop_conditions: "", criteria: [], status: "active" };

describe("goal wiring of the chat session", () => {
  it("a /goal text without a conversation makes one titled with the goal text, saves the goal, then sends the text", async () => {
    const text = "把登录页重构成函数组件并补齐单元测试，不改任何对外接口，也不改样式文件";
    const h = harness({ draftWorkDir: () => "/draft" });
    h.chats.push(events({ type: "stream_end", duration_ms: 1 }));
    expect(await h.session.send(`/goal  ${text}\n验收：测试通过`)).toBe(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(h.deps.newThread).toHaveBeenCalledWith(text.slice(0, 30), "");
    expect(h.deps.goals.save).toHaveBeenCalledWith("t-new", expect.objectContaining({ title: text, status: "intake" }));
    expect(h.deps.openGoalTab).toHaveBeenCalled();
    expect(h.deps.streamChat).toHaveBeenCalledWith(expect.objectContaining({ thread_id: "t-new", message: `${text}\n验收：测试通过` }), expect.anything(), expect.anything());
  });

  it.each([
    ["only white space after /goal", "/goal   ", {}],
    ["a failed goal save", "/goal 上线", { save: vi.fn(async () => Promise.reject(new Error("保存目标失败 (500)"))) }],
  ])("refuses the send on %s", async (_name, text, goals) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const h = harness({ goals: fakeGoals(goals) });
    h.session.open("t1");
    expect(await h.session.send(text)).toBe(false);
    expect(h.deps.streamChat).not.toHaveBeenCalled();
  });

  it("starts the run clock when sending to a conversation with an active goal", async () => {
    const h = harness({ goals: fakeGoals({ isActive: vi.fn((thread) => thread === "t1") }) });
    h.chats.push(events({ type: "stream_end", duration_ms: 1 }));
    h.session.open("t1");
    const sent = h.session.send("继续");
    await vi.advanceTimersByTimeAsync(200);
    expect(await sent).toBe(true);
    expect(h.deps.goals.startRun).toHaveBeenCalledTimes(1);
  });

  it("fetches the goal of every opened conversation and ends the clock when it is not running", async () => {
    const h = harness();
    h.session.open("t1");
    await vi.advanceTimersByTimeAsync(200);
    expect(h.deps.goals.fetch).toHaveBeenCalledWith("t1");
    expect(h.deps.goals.endRun).toHaveBeenCalled();
  });

  it("opening a running conversation with an active goal stores it and opens the goal tab", async () => {
    const h = harness({
      goals: fakeGoals({ read: vi.fn(async () => ACTIVE) }),
      getThreadStatus: vi.fn(async () => ({ running: true, started_at_ms: 5 })),
    });
    h.session.open("t1");
    await vi.advanceTimersByTimeAsync(200);
    expect(h.deps.goals.store).toHaveBeenCalledWith("t1", ACTIVE);
    expect(h.deps.openGoalTab).toHaveBeenCalled();
    expect(h.deps.streamThreadReconnect).toHaveBeenCalled();
  });
});
