// Webhook presets: their types, the Telegram address made from a bot token, and what a card shows.

import { isRecord, textOf } from "../recordFields";

export type WebhookType = "dingtalk" | "wecom" | "feishu" | "telegram" | "custom";

export interface Preset {
  id: string;
  name: string;
  type: string;
  url: string;
  secret: string;
  headers: Record<string, string>;
  body_template: string;
  created_at: string;
}

interface TypeLook {
  label: string;
  pill: { light: string; dark: string } | null;
  placeholder: string;
}

export const TYPES: Readonly<Record<WebhookType, TypeLook>> = {
  dingtalk: { label: "钉钉", pill: { light: "#007FFF", dark: "#3399FF" }, placeholder: "https://oapi.dingtalk.com/robot/send?access_token=..." },
  wecom: { label: "企业微信", pill: { light: "#07C160", dark: "#30D158" }, placeholder: "https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key=..." },
  feishu: { label: "飞书", pill: { light: "#3370FF", dark: "#588FFF" }, placeholder: "https://open.feishu.cn/open-apis/bot/v2/hook/..." },
  telegram: { label: "Telegram", pill: { light: "#26A5E4", dark: "#52B7EB" }, placeholder: "" },
  custom: { label: "自定义", pill: null, placeholder: "https://" },
};

export const TYPE_ORDER = Object.keys(TYPES) as WebhookType[];

export const isKnownType = (type: string): type is WebhookType => type in TYPES;
export const typeLabel = (type: string) => (isKnownType(type) ? TYPES[type].label : type);

const TELEGRAM_API = "https://api.telegram.org";
const TELEGRAM_ADDRESS = /^https:\/\/api\.telegram\.org\/bot([^/]+)\/sendMessage$/;

export const telegramUrl = (token: string) => `${TELEGRAM_API}/bot${token.trim()}/sendMessage`;

/** The bot token of a stored Bot API address, or "" when the address has another form. */
export function telegramToken(url: string): string {
  return TELEGRAM_ADDRESS.exec(url)?.[1] ?? "";
}

const HOST_CHARS = 32;

/** The host of an address; an address that does not parse shows its first 32 characters. */
export function cardHost(url: string): string {
  try {
    return new URL(url).host;
  } catch {
    return url.length > HOST_CHARS ? `${url.slice(0, HOST_CHARS)}…` : url;
  }
}

export interface HeaderRow {
  name: string;
  value: string;
}

/** The header rows as sent: trimmed names, empty names dropped, a later row of a name wins. */
export function headerMap(rows: readonly HeaderRow[]): Record<string, string> {
  const headers: Record<string, string> = {};
  for (const row of rows) if (row.name.trim()) headers[row.name.trim()] = row.value;
  return headers;
}

export function readPresets(answer: unknown): Preset[] {
  if (!Array.isArray(answer)) return [];
  return answer.filter(isRecord).map((record) => ({
    id: textOf(record.id),
    name: textOf(record.name),
    type: textOf(record.type),
    url: textOf(record.url),
    secret: textOf(record.secret),
    headers: isRecord(record.headers) ? Object.fromEntries(Object.entries(record.headers).map(([key, value]) => [key, String(value)])) : {},
    body_template: textOf(record.body_template),
    created_at: textOf(record.created_at),
  }));
}
