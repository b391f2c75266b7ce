// The provider records of the server's answers, narrowed for the page.

import type { ProviderSummary } from "./llmModel";

export interface Capabilities {
  context_window?: number;
  max_output_tokens?: number;
  vision?: boolean | null;
  image_output?: boolean | null;
  function_calling?: boolean | null;
  json_mode?: boolean | null;
  reasoning?: boolean | null;
  streaming?: boolean | null;
  pricing?: Record<string, number> | null;
}

export interface ProviderDetail extends ProviderSummary {
  models: string[];
  multimodal_models: string[];
  custom_models: string[];
  model_configs: Record<string, Capabilities>;
  model_capabilities: Record<string, Capabilities>;
  automatic_model_capabilities: Record<string, Capabilities>;
  resolved_windows: Record<string, number>;
  proxy_mode: string;
}

export interface AccountStatus {
  connected: boolean;
  email?: string;
  plan?: string;
  expires_at?: number;
  auto_refresh?: boolean;
  expired?: boolean;
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;
const list = (value: unknown) => (Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : []);
const map = <T>(value: unknown) => (isObject(value) ? (value as Record<string, T>) : {});

export function readSummaries(items: unknown): ProviderSummary[] {
  if (!Array.isArray(items)) throw new Error("供应商列表格式错误");
  return items.filter((item): item is ProviderSummary => isObject(item) && typeof item.id === "string");
}

/** An answer that holds both `id` and `models` is the fresh detail of that provider. */
export function asDetail(answer: unknown): ProviderDetail | null {
  if (!isObject(answer) || typeof answer.id !== "string" || !("models" in answer)) return null;
  return {
    ...(answer as unknown as ProviderSummary),
    models: list(answer.models),
    multimodal_models: list(answer.multimodal_models),
    custom_models: list(answer.custom_models),
    model_configs: map(answer.model_configs),
    model_capabilities: map(answer.model_capabilities),
    automatic_model_capabilities: map(answer.automatic_model_capabilities),
    resolved_windows: map(answer.resolved_windows),
    proxy_mode: typeof answer.proxy_mode === "string" ? answer.proxy_mode : "auto",
  };
}

export function readStatus(answer: unknown): AccountStatus {
  return isObject(answer) ? { ...(answer as Partial<AccountStatus>), connected: answer.connected === true } : { connected: false };
}

/** True when an override record holds anything. */
export const hasOverride = (record: Capabilities | undefined) =>
  record !== undefined && Object.values(record).some((value) => value !== null && value !== undefined && value !== 0);
