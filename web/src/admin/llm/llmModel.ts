// The pure rules of the providers page: readiness, numbers, model order, the price check and
// the test command.

export interface ProviderSummary {
  id: string;
  name: string;
  base_url: string;
  enabled: boolean;
  active: boolean;
  builtin: boolean;
  has_key: boolean;
  model_count: number;
  current_model: string;
}

export const ACCOUNT_IDS: readonly string[] = ["codex", "claude", "copilot", "grok"];
export const SHOWN_ACCOUNTS: readonly string[] = ["codex", "claude", "grok"];
export const isAccount = (id: string) => ACCOUNT_IDS.includes(id);

/** A provider may be switched on once it has a key, or models and no need of one. */
export function isReady(p: Pick<ProviderSummary, "id" | "has_key" | "model_count" | "builtin">): boolean {
  return p.has_key || (p.model_count > 0 && (!p.builtin || isAccount(p.id)));
}

/** 1,500 as "2k", 1,250,000 as "1.3M": rounded to the nearest unit. */
export function compactNumber(value: number): string {
  if (value >= 1_000_000) return `${Math.round(value / 100_000) / 10}M`;
  if (value >= 1_000) return `${Math.round(value / 1_000)}k`;
  return String(value);
}

/** The model ids matching the search, the provider's current model first when it matches. */
export function orderedModels(models: readonly string[], current: string, search: string): string[] {
  const needle = search.trim().toLowerCase();
  const matches = needle ? models.filter((id) => id.toLowerCase().includes(needle)) : [...models];
  const at = matches.indexOf(current);
  if (at > 0) matches.unshift(...matches.splice(at, 1));
  return matches;
}

const PRICE = /^(\d+(\.\d+)?|\.\d+)$/;

/** True when every non-empty price text is a non-negative decimal number. */
export const pricesValid = (prices: readonly string[]) => prices.every((price) => price === "" || PRICE.test(price));

const AZURE_DOMAIN = ".azure.com";

/** A text in single quotes, each quote inside written as '\''. */
export const shellQuote = (text: string) => `'${text.replace(/'/g, "'\\''")}'`;

/** The curl command that sends one test message to the provider. */
export function curlCommand(baseUrl: string, key: string, model: string): string {
  const address = `${baseUrl.replace(/\/+$/, "")}/chat/completions`;
  const auth = baseUrl.toLowerCase().includes(AZURE_DOMAIN) ? `api-key: ${key}` : `Authorization: Bearer ${key}`;
  const body = JSON.stringify({ model, messages: [{ role: "user", content: "Say hello in one sentence." }], stream: false });
  const lines = [
    `curl ${shellQuote(address)}`,
    `-H ${shellQuote("Content-Type: application/json")}`,
    ...(key ? [`-H ${shellQuote(auth)}`] : []),
    `-d ${shellQuote(body)}`,
  ];
  return lines.join(" \\\n  ");
}

/** The model the test command names: the current one, else the first, else a placeholder. */
export const curlModel = (current: string, models: readonly string[]) => current || models[0] || "MODEL_ID";
