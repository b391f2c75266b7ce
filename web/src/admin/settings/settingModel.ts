// How the settings page groups the server's settings and which control edits each one.

export interface Setting {
  key: string;
  value: string;
  type: string;
  description?: string;
  default?: string;
}

export interface SettingGroup {
  heading: string;
  settings: Setting[];
}

const FIXED_GROUPS: ReadonlyArray<readonly [string, readonly string[]]> = [
  ["界面", ["UI_SCALE", "CHAT_FONT_SIZE"]],
  [
    "Agent 参数",
    [
      "MAX_TURNS",
      "MAX_HISTORY_TOKENS",
      "MAX_COMPACTIONS",
      "CONTEXT_WINDOW",
      "TOOL_RESULT_MAX_CHARS",
      "MAX_PARALLEL_TOOL_CALLS",
      "CONTEXT_COMPACT_TOKEN_RATIO",
      "LLM_CONNECT_TIMEOUT_SECONDS",
      "SHOW_REASONING",
      "DEEPSEEK_NATIVE_WEB_SEARCH",
    ],
  ],
  ["集成配置", ["GITHUB_TOKEN", "LANGFUSE_PUBLIC_KEY", "LANGFUSE_SECRET_KEY", "LANGFUSE_HOST"]],
  ["生图服务", ["IMAGE_GEN_BASE_URL", "IMAGE_GEN_API_KEY", "IMAGE_GEN_MODELS"]],
];

const text = (value: unknown) => (typeof value === "string" ? value : value == null ? "" : String(value));

/** The settings of a list answer; entries without a key are dropped. */
export function readSettings(items: unknown): Setting[] {
  if (!Array.isArray(items)) throw new Error("设置列表格式错误");
  return items.flatMap((item) => {
    if (typeof item !== "object" || item === null || typeof item.key !== "string") return [];
    const { key, value, type, description, default: fallback } = item as Record<string, unknown>;
    return [
      {
        key: key as string,
        value: text(value),
        type: text(type),
        description: typeof description === "string" ? description : undefined,
        default: fallback == null ? undefined : text(fallback),
      },
    ];
  });
}

/** The groups in display order; keys the server does not send and empty groups are left out. */
export function groupSettings(settings: readonly Setting[]): SettingGroup[] {
  const byKey = new Map(settings.map((setting) => [setting.key, setting]));
  const grouped = new Set(FIXED_GROUPS.flatMap(([, keys]) => keys));
  const groups: SettingGroup[] = FIXED_GROUPS.map(([heading, keys]) => ({
    heading,
    settings: keys.flatMap((key) => byKey.get(key) ?? []),
  }));
  groups.push({ heading: "其他", settings: settings.filter((setting) => !grouped.has(setting.key)) });
  return groups.filter((group) => group.settings.length > 0);
}

export type SettingControl = "scale" | "switch" | "number" | "password" | "text";

const SECRET_WORDS = ["KEY", "TOKEN", "SECRET"];

/** The control that edits a setting. */
export function controlFor(setting: Pick<Setting, "key" | "type">): SettingControl {
  if (setting.key === "UI_SCALE") return "scale";
  if (setting.type === "bool") return "switch";
  if (setting.type === "int" || setting.type === "float") return "number";
  const upper = setting.key.toUpperCase();
  return SECRET_WORDS.some((word) => upper.includes(word)) ? "password" : "text";
}

export const isOn = (value: string) => value === "true" || value === "1";
