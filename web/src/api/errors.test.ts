import { afterEach, describe, expect, it, vi } from "vitest";
import { apiClient as c } from "./client";
import { hasStatus, HttpError } from "./httpError";
import { streamChat, streamPolish, streamScheduleRun, streamThreadReconnect, streamWorkEvents } from "./streams";
import { chunkedBody, jsonAnswer, stubFetch } from "./testing/fetchStub";

afterEach(() => vi.unstubAllGlobals());

const noEvents = () => {};
const text = (body: string, status: number, statusText = "") => new Response(body, { status, statusText });
const unreadable = (status: number) => new Response(chunkedBody([], new Error("connection reset")), { status });
const list = (...msgs: string[]) => ({ detail: msgs.map((msg) => ({ loc: ["body"], msg })) });

// [rule and case, call, answer, error message]
const failures: Array<[string, () => Promise<unknown>, () => Response, string]> = [
  ["read: status and reason", () => c.getModels(), () => jsonAnswer({ detail: "x" }, 404, "Not Found"), "404 Not Found"],
  ["read, field: status and reason", () => c.work.listProjects(), () => text("", 503, "Service Unavailable"), "503 Service Unavailable"],
  ["plain write: status alone", () => c.deleteThread("t"), () => jsonAnswer({ detail: "x" }, 500, "Internal Server Error"), "500"],
  ["plain write with reason", () => c.memories.remove("m"), () => text("", 500, "Internal Server Error"), "500 Internal Server Error"],
  ["plain write with reason (SOP)", () => c.sops.save("s", "c"), () => text("", 409, "Conflict"), "409 Conflict"],
  ["text error: the body text", () => c.browser.getStatus(), () => text("浏览器未启动", 502, "Bad Gateway"), "浏览器未启动"],
  ["text error: a JSON body shown as it is", () => c.skills.githubList("u"), () => jsonAnswer({ detail: "x" }, 400), '{"detail":"x"}'],
  ["detail: the text", () => c.goal.put("t", {}), () => jsonAnswer({ detail: "status 无效" }, 422), "status 无效"],
  ["detail: list form joined", () => c.goal.put("t", {}), () => jsonAnswer(list("a", "", "b"), 422), "a；b"],
  ["detail: unreadable body", () => c.goal.put("t", {}), () => text("<html>", 500), "保存目标失败 (500)"],
  ["detail: absent", () => c.saveWorkingMemory("c", "t"), () => jsonAnswer({}, 500), "保存工作记忆失败 (500)"],
  ["detail: empty", () => c.wechat.generateImage("p", "m"), () => jsonAnswer({ detail: "" }, 503), "生图失败 (503)"],
  ["detail: image generation", () => c.wechat.generateImage("p", "m"), () => jsonAnswer({ detail: "额度不足" }, 402), "额度不足"],
  ["own: reply", () => c.reply("t", "a"), () => jsonAnswer({ detail: "no question" }, 409, "Conflict"), "HTTP 409"],
  ["own: model switch", () => c.setModel("m", "p"), () => text("", 500, "Internal Server Error"), "切换模型失败（HTTP 500）"],
  ["chat: detail list of two", () => streamChat({ thread_id: "t", message: "m" }, noEvents), () => jsonAnswer(list("a", "b"), 422), "发送失败（HTTP 422）：a；b"],
  ["chat: detail text", () => streamChat({ thread_id: "t", message: "m" }, noEvents), () => jsonAnswer({ detail: "busy" }, 409), "发送失败（HTTP 409）：busy"],
  ["chat: list without messages", () => streamChat({ thread_id: "t", message: "m" }, noEvents), () => jsonAnswer(list(""), 400), "Chat HTTP 400"],
  ["chat: body not JSON", () => streamChat({ thread_id: "t", message: "m" }, noEvents), () => text("Bad Gateway", 502), "Chat HTTP 502"],
  ["chat: success without body", () => streamChat({ thread_id: "t", message: "m" }, noEvents), () => new Response(null, { status: 204 }), "聊天响应缺少流式内容"],
  ["polish: the body text", () => streamPolish("x", noEvents), () => text("文本过长", 413), "文本过长"],
  ["polish: empty body", () => streamPolish("x", noEvents), () => text("", 500), "Polish HTTP 500"],
  ["polish: unreadable body", () => streamPolish("x", noEvents), () => unreadable(500), "Polish HTTP 500"],
  ["polish: success without body", () => streamPolish("x", noEvents), () => new Response(null, { status: 200 }), "Polish HTTP 200"],
  ["reconnect: status", () => streamThreadReconnect("t", noEvents), () => jsonAnswer({}, 404, "Not Found"), "Reconnect HTTP 404"],
  ["reconnect: success without body", () => streamThreadReconnect("t", noEvents), () => new Response(null, { status: 200 }), "Reconnect HTTP 200"],
  ["schedule run: status", () => streamScheduleRun("s", noEvents), () => text("", 500), "Run HTTP 500"],
  ["work events: status", () => streamWorkEvents({}, noEvents), () => text("", 502), "Work Codex HTTP 502"],
  ["skill import: the body text", () => c.skills.githubImportStream([], noEvents), () => text("仓库不存在", 404), "仓库不存在"],
  ["skill import: unreadable body", () => c.skills.githubImportStream([], noEvents), () => unreadable(500), "HTTP 500"],
  ["skill import: empty body", () => c.skills.githubImportStream([], noEvents), () => text("", 500), "HTTP 500"],
];

describe("error texts", () => {
  it.each(failures)("%s", async (_, call, answer, message) => {
    stubFetch(answer);
    await expect(call()).rejects.toHaveProperty("message", message);
  });

  it.each(failures.filter(([, , answer]) => !answer().ok))("%s: the error carries the status", async (_, call, answer) => {
    const { status } = answer();
    stubFetch(answer);
    const error: unknown = await call().catch((thrown: unknown) => thrown);
    expect(error).toBeInstanceOf(HttpError);
    expect(hasStatus(error, status)).toBe(true);
  });

  it("read: a 2xx body that is not JSON throws the parse error", async () => {
    stubFetch(() => new Response(null, { status: 204 }));
    await expect(c.skills.remove("k")).rejects.toBeInstanceOf(SyntaxError);
  });

  it("send-only: the status is not looked at", async () => {
    stubFetch(() => text("", 500, "Internal Server Error"));
    await expect(c.cancel("t")).resolves.toBeUndefined();
    await expect(c.mcp.reconnect()).resolves.toBeUndefined();
    await expect(c.reset("t")).resolves.toBeUndefined();
  });

  it("network failures throw the request function's own error, except when deleting an image", async () => {
    const refused = new TypeError("Failed to fetch");
    stubFetch(() => Promise.reject(refused));
    await expect(c.cancel("t")).rejects.toBe(refused);
    await expect(c.getModels()).rejects.toBe(refused);
    await expect(streamChat({ thread_id: "t", message: "m" }, noEvents)).rejects.toBe(refused);
    await expect(c.wechat.deleteImage("/a.png")).resolves.toBeUndefined();
  });

  it("an aborted request passes the abort error on", async () => {
    const aborted = new DOMException("The operation was aborted.", "AbortError");
    stubFetch(() => Promise.reject(aborted));
    await expect(c.fsSearch("/w", "q", 50, AbortSignal.abort())).rejects.toBe(aborted);
  });
});
