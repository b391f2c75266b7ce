import { describe, expect, it } from "vitest";
import { cardId, configPreview, filterChannels, readChannels, typeLabel } from "./channelModel";
import { foldSignIn, IDLE, statusLine, type SignIn } from "./signIn";

const channels = readChannels([
  { id: "a1234567890", name: "老企微", type: "enterprise_wechat", enabled: true, config: {} },
  { id: "b", name: "群机器人", type: "dingtalk", enabled: false, config: { app_key: "k", app_secret: "s" } },
  { id: "c", name: "Bot", type: "wechat", enabled: true, config: { api_base_url: "u", token: "t", ilink_bot_id: "bot-1" } },
  { id: "d", name: "Slack", type: "slack", enabled: false, config: {} },
]);

describe("channels", () => {
  it.each([
    ["", "wecom", ["a1234567890"]],
    ["钉", "all", ["b"]],
    ["ENTERPRISE", "all", ["a1234567890"]],
    ["bot", "wechat", ["c"]],
    ["slack", "all", ["d"]],
  ] as const)("search %j with filter %s", (search, filter, ids) => expect(filterChannels(channels, search, filter).map((c) => c.id)).toEqual(ids));

  it("labels, ids and the preview key tried in the configuration's order", () => {
    expect(channels.map((c) => typeLabel(c.type))).toEqual(["企业微信", "钉钉", "微信", "slack"]);
    expect(channels.map(cardId)).toEqual(["a1234567", "b", "bot-1", "d"]);
    expect(configPreview({ corp_id: "ww", agent_id: "1", secret: "s" })).toEqual({ key: "secret", value: "s", secret: true });
    expect(configPreview({ app_key: "k", app_secret: "s" })).toEqual({ key: "app key", value: "k", secret: true });
    expect(configPreview({ corp_id: "ww" })).toEqual({ key: "corp id", value: "ww", secret: false });
    expect(configPreview({})).toBeNull();
  });
});

describe("the WeChat sign-in", () => {
  const run = (...messages: string[]) => messages.reduce<SignIn>((signIn, data) => foldSignIn(signIn, data).next, { ...IDLE, state: "loading" });

  it.each([
    [[JSON.stringify({ type: "qr", url: "code" })], "qr", "等待扫码…"],
    [[JSON.stringify({ type: "qr", url: "code" }), "not json", JSON.stringify({ type: "scaned" })], "scaned", "已扫码，请在手机上确认"],
    [[JSON.stringify({ type: "expired" })], "expired", "二维码已过期，点击重新获取"],
    [[JSON.stringify({ type: "error", msg: "被拒绝" })], "error", "被拒绝"],
    [[JSON.stringify({ type: "error" })], "error", "未知错误"],
    [["[1]"], "loading", "正在获取二维码…"],
  ])("%j ends in %s reading %j", (messages, state, line) => {
    const signIn = run(...messages);
    expect([signIn.state, statusLine(signIn)]).toEqual([state, line]);
  });

  it("a confirmation ends the source and carries the account", () => {
    const folded = foldSignIn(IDLE, JSON.stringify({ type: "confirmed", name: "", baseurl: "b", bot_token: "t" }));
    expect([folded.ends, folded.confirmed]).toEqual([true, { name: "", baseurl: "b", bot_token: "t", ilink_bot_id: "" }]);
  });
});
