import { describe, expect, it } from "vitest";
import { capabilitiesText, endpointText, formProblem, mergePoll, parseImport, parsePairs, serverForm, serverSettings, stateText, type McpServer } from "./mcpModel";

const server = (fields: Record<string, unknown>): McpServer => ({ id: "a", name: "a", ...fields });

describe("MCP servers", () => {
  it("pairs: trimmed, blank and keyless lines skipped, the first = splits, a later key wins", () => {
    expect(parsePairs("A=1\n=2\nB\nC = x=y\n\n A = 3 ")).toEqual({ A: "3", C: "x=y" });
  });

  it.each([
    [{ status: "connected", tool_count: 3, resource_count: 0, prompt_count: 2 }, undefined, "3 工具 · 2 提示词"],
    [{ status: "connected" }, undefined, "0 工具"],
    [{ status: "reconnecting" }, undefined, "重连中（第 1 次）…"],
    [{ status: "reconnecting", reconnect_attempt: 4 }, undefined, "重连中（第 4 次）…"],
    [{ status: "error" }, undefined, "连接失败"],
    [{ status: "connecting" }, undefined, "连接中…"],
    [{ status: "weird" }, undefined, "未连接"],
    [{ status: "connected" }, false, "断开中…"],
    [{ status: "disconnected" }, true, "连接中…"],
  ])("%j switching to %s reads %j", (fields, changing, text) => expect(stateText(server(fields), changing)).toBe(text));

  it.each([
    ["[1, 2]", "需要一个 JSON 对象"],
    ["3", "需要一个 JSON 对象"],
    ["{ mcpServers:", "JSON 解析失败，请检查格式"],
  ])("pasting %j gives %j", (text, problem) => expect(parseImport(text)).toBe(problem));

  it("checks name, command and address in that order; settings trim, drop empty arguments and parse pairs", () => {
    const form = { ...serverForm(null), name: "fs", command: " npx ", args: "-y\n\n pkg \n", env: "A=1" };
    expect(formProblem({ ...form, name: " " })).toBe("名称不能为空");
    expect(formProblem({ ...form, command: "" })).toBe("stdio 传输需要 command");
    expect(formProblem({ ...form, transport: "streamable_http" })).toBe("远程传输需要 url");
    expect(serverSettings(form, true)).toEqual({ name: "fs", transport: "stdio", command: "npx", args: ["-y", "pkg"], env: { A: "1" }, url: "", headers: {}, verify_tls: true, trusted: false, enabled: true });
    expect(serverForm(server({ transport: "sse", env: { A: "1", B: "2" }, verify_tls: false }))).toMatchObject({ transport: "sse", env: "A=1\nB=2", verifyTls: false });
  });

  it("the endpoint line and the capabilities description", () => {
    expect(endpointText(server({ transport: "stdio", command: "npx", args: ["-y", "pkg"] }))).toBe("npx -y pkg");
    expect(endpointText(server({ transport: "sse", url: "https://x/sse" }))).toBe("https://x/sse");
    expect(capabilitiesText(server({ status: "connected", prompt_count: 1, instructions_length: 120 }))).toBe("MCP · 1 个提示词 · instructions 120 字符（默认不注入，可用 mcp_access 显式取用）");
    expect(capabilitiesText(server({ status: "error" }))).toBe("未连接，无法获取能力列表");
  });

  it("a poll keeps the local copy of a server being switched", () => {
    const polled = [server({ status: "connected" }), { ...server({ status: "error" }), id: "b" }];
    const local = [server({ status: "disconnected", enabled: false })];
    expect(mergePoll(polled, local, new Set(["a"])).map((entry) => entry.status)).toEqual(["disconnected", "error"]);
  });
});
