// Channel accounts as the list gives them, and what the Channels page shows of them.

import { isRecord, textOf } from "../recordFields";

export interface Channel {
  id: string;
  name: string;
  type: string;
  enabled: boolean;
  config: Record<string, string>;
  created_at: string;
}

export type ChannelType = "wechat" | "wecom" | "dingtalk" | "feishu";
export type ChannelFilter = "all" | ChannelType;

const LABELS: Readonly<Record<string, string>> = { wechat: "微信", wecom: "企业微信", enterprise_wechat: "企业微信", dingtalk: "钉钉", feishu: "飞书" };

export const CHANNEL_TYPES: readonly ChannelType[] = ["wechat", "wecom", "dingtalk", "feishu"];
export const CHANNEL_FILTERS: ReadonlyArray<{ value: ChannelFilter; label: string }> = [
  { value: "all", label: "全部" },
  ...CHANNEL_TYPES.map((type) => ({ value: type, label: LABELS[type] ?? type })),
];

/** The type's label; an unknown type is labelled with its own text. */
export const typeLabel = (type: string) => LABELS[type] ?? type;

/** The type a filter and the logo go by: the older name of WeCom is WeCom. */
const kindOf = (type: string) => (type === "enterprise_wechat" ? "wecom" : type);

export function readChannels(answer: unknown): Channel[] {
  if (!Array.isArray(answer)) return [];
  return answer.filter(isRecord).map((record) => ({
    id: textOf(record.id),
    name: textOf(record.name),
    type: textOf(record.type),
    enabled: record.enabled === true,
    config: isRecord(record.config) ? Object.fromEntries(Object.entries(record.config).map(([key, value]) => [key, String(value)])) : {},
    created_at: textOf(record.created_at),
  }));
}

export function filterChannels(channels: readonly Channel[], search: string, filter: ChannelFilter): Channel[] {
  const needle = search.trim().toLowerCase();
  return channels.filter(
    (channel) =>
      (filter === "all" || kindOf(channel.type) === filter) &&
      (!needle || [channel.name, typeLabel(channel.type), channel.type].some((text) => text.toLowerCase().includes(needle))),
  );
}

/** "ID" on a card: the bot id of the sign-in, else the first 8 characters of the record's id. */
export const cardId = (channel: Channel) => channel.config.ilink_bot_id || channel.id.slice(0, 8);

const SECRET = /token|secret|key/i;
export const MASK = "•".repeat(24);

/** The one configuration value a card previews: the first secret-like key (masked), else the first key. */
export function configPreview(config: Record<string, string>): { key: string; value: string; secret: boolean } | null {
  const entries = Object.entries(config);
  const secret = entries.find(([key]) => SECRET.test(key));
  const [key, value] = secret ?? entries[0] ?? [];
  if (key === undefined) return null;
  return { key: key.replace(/_/g, " "), value: value ?? "", secret: secret !== undefined };
}

export const defaultName = (type: ChannelType) => `${typeLabel(type)}账号`;
