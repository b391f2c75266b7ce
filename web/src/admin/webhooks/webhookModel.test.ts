import { describe, expect, it } from "vitest";
import { cardHost, headerMap, telegramToken, telegramUrl } from "./webhookModel";

describe("webhook presets", () => {
  it("the Telegram address is built from the trimmed token and read back from it", () => {
    const url = telegramUrl("  123456:ABC-def  ");
    expect(url).toBe("https://api.telegram.org/bot123456:ABC-def/sendMessage");
    expect(telegramToken(url)).toBe("123456:ABC-def");
  });

  it.each([
    ["https://api.telegram.org/bot1:a/getUpdates", ""],
    ["https://example.com/bot1:a/sendMessage", ""],
    ["https://api.telegram.org/bot/sendMessage", ""],
    ["not a url", ""],
  ])("%j gives the token %j", (url, token) => expect(telegramToken(url)).toBe(token));

  it.each([
    ["https://oapi.dingtalk.com/robot/send?access_token=abc", "oapi.dingtalk.com"],
    ["https://host.example:8443/x", "host.example:8443"],
    ["not a url but a very long text of an address", "not a url but a very long text o…"],
    ["short", "short"],
    ["x".repeat(32), "x".repeat(32)],
  ])("the card host of %j is %j", (url, host) => expect(cardHost(url)).toBe(host));

  it("headers: empty names dropped, names trimmed, values as typed, the later row wins", () => {
    expect(headerMap([{ name: "", value: "x" }, { name: " A ", value: " 1 " }, { name: "A", value: "2" }, { name: "B", value: "" }])).toEqual({ A: "2", B: "" });
  });
});
