import { describe, expect, it } from "vitest";
import { terminalSocketUrl } from "./terminalAddress";
import { flowFrame, inputRefusedText, SESSION_ENDED_TEXT, startFailedText, startFailureOf } from "./terminalFrames";
import { INPUT_PIECE, INPUT_QUEUE_LIMIT, inputFits, inputPieces, OUTPUT_HIGH, OUTPUT_LOW, outputFlow } from "./terminalFlow";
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
    expect(inputRefusedText(4)).toBe("\r\n\x1b[33m[输入未发送：待发送的输入超过 4 MiB 上限]\x1b[0m\r\n");
  });

  it("ask the server to pause and to resume", () => {
    expect([flowFrame(true), flowFrame(false)]).toEqual(['{"type":"pause"}', '{"type":"resume"}']);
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

describe("terminal output flow", () => {
  // Each step: output received (+n) or parsed (-n) by the emulator; then what the server is told, if anything.
  it.each<[string, Array<[number, boolean | null]>]>([
    ["little output never pauses", [[1000, null], [-1000, null], [OUTPUT_HIGH, null], [-OUTPUT_HIGH, null]]],
    [
      "more than the high mark unparsed pauses once; resuming waits for the low mark",
      [[OUTPUT_HIGH, null], [1, true], [OUTPUT_HIGH, null], [-OUTPUT_HIGH, null], [-(OUTPUT_HIGH - OUTPUT_LOW), null], [-2, false], [-OUTPUT_LOW + 1, null]],
    ],
    ["it pauses again after a resume", [[OUTPUT_HIGH + 1, true], [-OUTPUT_HIGH, false], [OUTPUT_HIGH, true]]],
  ])("%s", (_, steps) => {
    const told: boolean[] = [];
    const flow = outputFlow((pause) => told.push(pause));
    for (const [bytes, expected] of steps) {
      const before = told.length;
      if (bytes > 0) flow.received(bytes);
      else flow.parsed(-bytes);
      expect(told.slice(before)).toEqual(expected === null ? [] : [expected]);
    }
  });
});

describe("terminal input", () => {
  const pair = "\u{1F600}";
  it.each<[string, string, number[]]>([
    ["nothing", "", []],
    ["a key", "a", [1]],
    ["exactly one piece", "x".repeat(INPUT_PIECE), [INPUT_PIECE]],
    ["a long paste", "x".repeat(2 * INPUT_PIECE + 5), [INPUT_PIECE, INPUT_PIECE, 5]],
    ["a pair across the cut", "x".repeat(INPUT_PIECE - 1) + pair + "y", [INPUT_PIECE - 1, 3]],
  ])("%s goes out in whole pieces", (_, data, lengths) => {
    const pieces = inputPieces(data);
    expect(pieces.map((piece) => piece.length)).toEqual(lengths);
    expect(pieces.join("")).toBe(data);
    for (const piece of pieces) expect(piece).not.toMatch(/^[\uDC00-\uDFFF]|[\uD800-\uDBFF]$/);
  });

  it.each<[number, number, boolean]>([
    [0, 1, true],
    [0, INPUT_QUEUE_LIMIT, true],
    [0, INPUT_QUEUE_LIMIT + 1, false],
    [INPUT_QUEUE_LIMIT - 10, 10, true],
    [INPUT_QUEUE_LIMIT - 10, 11, false],
  ])("with %d bytes unsent, input of %d fits: %s", (unsent, length, fits) => expect(inputFits(unsent, length)).toBe(fits));
});
