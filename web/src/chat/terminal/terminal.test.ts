import { describe, expect, it } from "vitest";
import { terminalSocketUrl } from "./terminalAddress";
import { SESSION_ENDED_TEXT, startFailedText, startFailureOf } from "./terminalFrames";
import { terminalTheme } from "./terminalTheme";

describe("terminal socket address", () => {
  const page = (protocol: string) => ({ protocol, host: "example.test:8080" });
  it.each<[string | null, string, string, string]>([
    [null, "http://127.0.0.1:4100", "http:", "ws://127.0.0.1:4100/api/terminal/ws"],
    ["t 1/é", "http://127.0.0.1:4100", "korvel:", "ws://127.0.0.1:4100/api/terminal/ws?thread_id=t%201%2F%C3%A9"],
    ["t-1", "https://127.0.0.1:4100", "http:", "wss://127.0.0.1:4100/api/terminal/ws?thread_id=t-1"],
    [null, "", "http:", "ws://example.test:8080/api/terminal/ws"],
    ["t-1", "", "https:", "wss://example.test:8080/api/terminal/ws?thread_id=t-1"],
  ])("thread %j, base %j, page %s: %s", (thread, base, protocol, expected) => {
    expect(terminalSocketUrl(thread, base, page(protocol))).toBe(expected);
  });
});

describe("terminal frames", () => {
  it.each<[string, string | null]>([
    ['{"type":"error","message":"找不到 shell"}', "找不到 shell"],
    ['{"type":"note","message":"x"}', null],
    ["[1,2]", null],
    ["null", null],
    ["not json", null],
  ])("%s", (text, expected) => expect(startFailureOf(text)).toBe(expected));

  it("writes the failure in red and the end in bright black, each on its own line", () => {
    expect(startFailedText("x")).toBe("\r\n\x1b[31m[终端启动失败] x\x1b[0m\r\n");
    expect(SESSION_ENDED_TEXT).toBe("\r\n\x1b[90m[会话已结束]\x1b[0m\r\n");
  });
});

describe("terminal colours", () => {
  it("come from the style variables, with the defaults where one is not set", () => {
    const theme = terminalTheme((name) => ({ "--bg": " #111111 ", "--err": "red" })[name] ?? "");
    expect(theme).toMatchObject({
      background: "#111111",
      cursorAccent: "#111111",
      red: "red",
      brightRed: "red",
      foreground: "#161513",
      black: "#161513",
      blue: "#2563eb",
      brightWhite: "#FFFFFF",
      magenta: "oklch(0.55 0.11 320)",
      brightCyan: "oklch(0.63 0.09 200)",
    });
  });
});
