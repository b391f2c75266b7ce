// Which brand a model provider carries: by its id, else guessed from its name.

export const providerBrandTitles = {
  deepseek: "DeepSeek",
  openrouter: "OpenRouter",
  glm: "智谱 GLM",
  qwen: "通义千问",
  kimi: "Kimi",
  mimo: "mimo",
  claude: "Anthropic Claude",
  codex: "OpenAI ChatGPT",
  grok: "xAI Grok",
  volcengine: "火山引擎",
  doubao: "豆包",
} as const;

export type ProviderBrand = keyof typeof providerBrandTitles;

// Checked in this order; the first brand with a matching substring wins.
const NAME_HINTS: ReadonlyArray<readonly [ProviderBrand, readonly string[]]> = [
  ["mimo", ["mimo", "小米", "xiaomi"]],
  ["volcengine", ["volc", "ark", "火山", "bytedance"]],
  ["doubao", ["doubao", "豆包"]],
  ["deepseek", ["deepseek"]],
  ["qwen", ["qwen", "通义"]],
  ["glm", ["glm", "智谱"]],
  ["kimi", ["kimi", "moonshot"]],
  ["openrouter", ["openrouter"]],
  ["claude", ["claude"]],
  ["codex", ["gpt", "openai", "chatgpt"]],
  ["grok", ["grok", "xai", "x.ai"]],
];

function isBrand(id: string): id is ProviderBrand {
  return Object.hasOwn(providerBrandTitles, id);
}

export function providerBrand(id: string, name?: string): ProviderBrand | null {
  if (isBrand(id)) return id;
  if (!name) return null;
  const lowered = name.toLowerCase();
  return NAME_HINTS.find(([, hints]) => hints.some((hint) => lowered.includes(hint)))?.[0] ?? null;
}

/** The letter of a badge without a brand: the first character of the name, else of the id. */
export function providerLetter(id: string, name?: string): string {
  const first = [...(name?.trim() || id.trim())][0];
  return first ? first.toUpperCase() : "?";
}
