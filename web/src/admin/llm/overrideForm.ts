// The override dialog's form: its start from the stored records and the body it sends.

import type { JsonObject } from "../../api";
import { pricesValid } from "./llmModel";
import type { Capabilities } from "./providerRecords";

export const FLAGS = [
  ["vision", "图片 / 视频输入"],
  ["image_output", "图片输出"],
  ["function_calling", "工具调用"],
  ["json_mode", "结构化输出"],
  ["reasoning", "推理"],
  ["streaming", "流式输出"],
] as const;

export type Flag = (typeof FLAGS)[number][0];
const PRICES = ["input", "output", "cache_read", "cache_write"] as const;

export interface OverrideForm {
  context_window: string;
  max_output_tokens: string;
  flags: Record<Flag, string>;
  prices: Record<string, string>;
}

const positive = (value: number | undefined) => (value && value > 0 ? String(value) : "");
const flagText = (value: boolean | null | undefined) => (value === true ? "true" : value === false ? "false" : "");

/** Each field from the override, else from the automatic record. */
export function startForm(override: Capabilities | undefined, auto: Capabilities | undefined): OverrideForm {
  const pick = <K extends keyof Capabilities>(key: K) => override?.[key] ?? auto?.[key];
  const pricing = pick("pricing") ?? {};
  return {
    context_window: positive(pick("context_window") ?? undefined),
    max_output_tokens: positive(pick("max_output_tokens") ?? undefined),
    flags: Object.fromEntries(FLAGS.map(([flag]) => [flag, flagText(pick(flag))])) as Record<Flag, string>,
    prices: Object.fromEntries(PRICES.flatMap((name) => (pricing[name] === undefined ? [] : [[name, String(pricing[name])]]))),
  };
}

/** The request body, or null when a price is not a non-negative decimal number. */
export function overrideBody(form: OverrideForm): JsonObject | null {
  const prices = Object.entries(form.prices).filter(([, text]) => text !== "");
  if (!pricesValid(prices.map(([, text]) => text))) return null;
  const flag = (text: string) => (text === "" ? null : text === "true");
  return {
    context_window: Number(form.context_window || 0),
    max_output_tokens: Number(form.max_output_tokens || 0),
    ...Object.fromEntries(FLAGS.map(([name]) => [name, flag(form.flags[name])])),
    pricing: prices.length ? Object.fromEntries(prices.map(([name, text]) => [name, Number(text)])) : null,
  };
}
