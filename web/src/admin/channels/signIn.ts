// The WeChat QR sign-in as a state machine over the events of its source.

import { isRecord, textOf } from "../recordFields";

export type SignInState = "idle" | "loading" | "qr" | "scaned" | "confirmed" | "expired" | "error";

export interface SignIn {
  state: SignInState;
  qrText: string;
  error: string;
}

export interface Confirmation {
  name: string;
  baseurl: string;
  bot_token: string;
  ilink_bot_id: string;
}

export const IDLE: SignIn = { state: "idle", qrText: "", error: "" };

/** The sign-in after one message; `ends` when the source is to be closed; `confirmed` carries the account. */
export function foldSignIn(signIn: SignIn, data: string): { next: SignIn; ends: boolean; confirmed?: Confirmation } {
  let event: unknown;
  try {
    event = JSON.parse(data);
  } catch {
    return { next: signIn, ends: false };
  }
  if (!isRecord(event)) return { next: signIn, ends: false };
  switch (event.type) {
    case "qr":
      return { next: { ...signIn, state: "qr", qrText: textOf(event.url) }, ends: false };
    case "scaned":
      return { next: { ...signIn, state: "scaned" }, ends: false };
    case "confirmed":
      return {
        next: { ...signIn, state: "confirmed" },
        ends: true,
        confirmed: { name: textOf(event.name), baseurl: textOf(event.baseurl), bot_token: textOf(event.bot_token), ilink_bot_id: textOf(event.ilink_bot_id) },
      };
    case "expired":
      return { next: { ...signIn, state: "expired" }, ends: true };
    case "error":
      return { next: { ...signIn, state: "error", error: textOf(event.msg) || "未知错误" }, ends: true };
    default:
      return { next: signIn, ends: false };
  }
}

const LINES: Readonly<Record<SignInState, string>> = {
  idle: "",
  loading: "正在获取二维码…",
  qr: "等待扫码…",
  scaned: "已扫码，请在手机上确认",
  confirmed: "登录成功！",
  expired: "二维码已过期，点击重新获取",
  error: "登录失败，点击重试",
};

export const statusLine = (signIn: SignIn) => (signIn.state === "error" && signIn.error ? signIn.error : LINES[signIn.state]);

export const canRetry = (signIn: SignIn) => signIn.state === "expired" || signIn.state === "error";
