// The model providers of the stand-in, one table behind the summary list, the details and
// every provider action.

export type ProxyMode = "auto" | "direct" | "proxy";

export interface Capabilities {
  context_window: number;
  max_output_tokens: number;
  vision: boolean | null;
  image_output: boolean | null;
  function_calling: boolean | null;
  json_mode: boolean | null;
  reasoning: boolean | null;
  streaming: boolean | null;
  pricing: Record<string, number> | null;
}

interface Provider {
  id: string;
  name: string;
  base_url: string;
  enabled: boolean;
  builtin: boolean;
  api_key: string;
  models: string[];
  custom_models: string[];
  multimodal_models: string[];
  current_model: string;
  proxy_mode: ProxyMode;
  model_configs: Record<string, Partial<Capabilities>>;
}

const ACCOUNT_IDS = new Set(["codex", "claude", "copilot", "grok"]);
const CAPABILITY_FLAGS = ["vision", "image_output", "function_calling", "json_mode", "reasoning", "streaming"] as const;

const openRouterModels = () => [
  ...Array.from({ length: 197 }, (_, i) => `vendor-${String(i + 1).padStart(3, "0")}/chat-model`),
  "meta-llama/llama-3.1-8b-instruct:free",
  "qwen/qwen-2.5-vl:free",
  "anthropic/claude-sonnet",
];

const seed = (): Provider[] => [
  provider("deepseek", "DeepSeek", "https://api.deepseek.com/v1/", { enabled: true, api_key: "sk-deepseek-seed", models: ["deepseek-chat", "deepseek-reasoner"], current_model: "deepseek-chat" }),
  provider("openrouter", "OpenRouter", "https://openrouter.ai/api/v1", { enabled: true, api_key: "sk-or-seed", models: openRouterModels(), current_model: "anthropic/claude-sonnet", multimodal_models: ["qwen/qwen-2.5-vl:free"] }),
  provider("azure", "Azure OpenAI", "https://korvel.openai.azure.com/openai/deployments/gpt", { models: ["gpt-4o"], current_model: "gpt-4o" }),
  provider("qwen", "通义千问", "https://dashscope.aliyuncs.com/compatible-mode/v1", { models: ["qwen-max", "qwen-vl-plus"], current_model: "qwen-max", multimodal_models: ["qwen-vl-plus"] }),
  provider("codex", "ChatGPT", "https://chatgpt.com/backend-api/codex", { enabled: true, models: ["gpt-5", "gpt-5-mini"], current_model: "gpt-5" }),
  provider("claude", "Claude", "https://api.anthropic.com", {}),
  provider("copilot", "GitHub Copilot", "https://api.githubcopilot.com", {}),
  provider("grok", "Grok", "https://api.x.ai/v1", { enabled: true, models: ["grok-4"], current_model: "grok-4" }),
  provider("local-ollama", "My Ollama", "http://127.0.0.1:11434/v1", { builtin: false, models: ["llama-3.3-70b"], custom_models: ["llama-3.3-70b"], current_model: "llama-3.3-70b" }),
];

function provider(id: string, name: string, base_url: string, fields: Partial<Provider>): Provider {
  return {
    id,
    name,
    base_url,
    enabled: false,
    builtin: true,
    api_key: "",
    models: [],
    custom_models: [],
    multimodal_models: [],
    current_model: "",
    proxy_mode: "auto",
    model_configs: {},
    ...fields,
  };
}

/** What the stand-in "detects" for a model: a window and output limit by family, vision from the list. */
function automatic(p: Provider, model: string): Capabilities {
  const large = /claude|gpt-5|grok/.test(model);
  return {
    context_window: large ? 200_000 : model.startsWith("vendor-") ? 0 : 65_536,
    max_output_tokens: large ? 32_000 : model.startsWith("deepseek") ? 8_192 : 0,
    vision: p.multimodal_models.includes(model),
    image_output: false,
    function_calling: !model.endsWith(":free"),
    json_mode: null,
    reasoning: /reasoner|gpt-5/.test(model),
    streaming: true,
    pricing: model === "deepseek-chat" ? { input: 0.27, output: 1.1 } : null,
  };
}

/** The fields of a request that differ from the automatic record; 0 and null mean "automatic". */
export function overrideOf(request: Partial<Capabilities>, auto: Capabilities): Partial<Capabilities> {
  const override: Partial<Capabilities> = {};
  for (const key of ["context_window", "max_output_tokens"] as const) {
    const value = request[key];
    if (typeof value === "number" && value > 0 && value !== auto[key]) override[key] = value;
  }
  for (const key of CAPABILITY_FLAGS) {
    const value = request[key];
    if (typeof value === "boolean" && value !== auto[key]) override[key] = value;
  }
  if (request.pricing && JSON.stringify(request.pricing) !== JSON.stringify(auto.pricing)) override.pricing = request.pricing;
  return override;
}

export class ProviderTable {
  private providers: Provider[] = seed();
  private activeId = "deepseek";
  private nextCustom = 1;

  reset(): void {
    this.providers = seed();
    this.activeId = "deepseek";
    this.nextCustom = 1;
  }

  private find(id: string): Provider | undefined {
    return this.providers.find((p) => p.id === id);
  }

  summaries() {
    return this.providers.map((p) => this.summary(p));
  }

  /** The model catalogue of the Work view: every provider with its switch and its models. */
  catalogue() {
    return this.providers.map((p) => ({
      id: p.id,
      name: p.name,
      enabled: p.enabled,
      active: p.id === this.activeId,
      current_model: p.current_model,
      models: [...p.models],
    }));
  }

  private summary(p: Provider) {
    return {
      id: p.id,
      name: p.name,
      base_url: p.base_url,
      enabled: p.enabled,
      active: p.id === this.activeId,
      builtin: p.builtin,
      has_key: p.api_key !== "",
      model_count: p.models.length,
      current_model: p.current_model,
    };
  }

  detail(id: string) {
    const p = this.find(id);
    if (!p) return undefined;
    const automaticRecords = Object.fromEntries(p.models.map((m) => [m, automatic(p, m)]));
    const effective = Object.fromEntries(p.models.map((m) => [m, { ...automaticRecords[m]!, ...p.model_configs[m] }]));
    const windows = Object.fromEntries(
      p.models.flatMap((m) => (effective[m]!.context_window > 0 ? [[m, effective[m]!.context_window]] : [])),
    );
    return {
      ...this.summary(p),
      models: p.models,
      multimodal_models: p.multimodal_models,
      custom_models: p.custom_models,
      model_configs: p.model_configs,
      model_capabilities: effective,
      automatic_model_capabilities: automaticRecords,
      resolved_windows: windows,
      proxy_mode: p.proxy_mode,
    };
  }

  key(id: string): string | undefined {
    return this.find(id)?.api_key;
  }

  /** Runs a change on one provider; false when there is none of that id. */
  change(id: string, apply: (p: Provider) => void): boolean {
    const p = this.find(id);
    if (!p) return false;
    apply(p);
    return true;
  }

  setModelConfig(id: string, model: string, request: Partial<Capabilities>): boolean {
    return this.change(id, (p) => {
      const override = overrideOf(request, automatic(p, model));
      if (Object.keys(override).length) p.model_configs[model] = override;
      else delete p.model_configs[model];
    });
  }

  create(fields: { name: string; base_url: string; api_key: string; model: string }): string {
    const id = `custom-${this.nextCustom++}`;
    const models = fields.model ? [fields.model] : [];
    this.providers.push(
      provider(id, fields.name, fields.base_url, { builtin: false, enabled: true, api_key: fields.api_key, models, custom_models: models, current_model: fields.model }),
    );
    return id;
  }

  remove(id: string): boolean {
    const p = this.find(id);
    if (!p || p.builtin) return false;
    this.providers = this.providers.filter((other) => other !== p);
    return true;
  }

  offers(model: string, id: string): boolean {
    return this.find(id)?.models.includes(model) ?? false;
  }

  /** The system's default model: its provider becomes the only active one. */
  choose(model: string, id: string): void {
    const p = this.find(id);
    if (!p) return;
    p.current_model = model;
    this.activeId = id;
  }

  static isAccount(id: string): boolean {
    return ACCOUNT_IDS.has(id);
  }
}
