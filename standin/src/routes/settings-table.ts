// The server settings the stand-in knows: each with its type, description, default and first value.

export interface SettingSeed {
  key: string;
  type: string;
  description: string;
  default?: string;
  value: string;
}

export const SETTING_SEEDS: readonly SettingSeed[] = [
  { key: "CHAT_FONT_SIZE", type: "int", description: "聊天区正文字号（像素）", default: "14", value: "14" },
  { key: "UI_SCALE", type: "int", description: "界面缩放百分比", default: "100", value: "100" },
  { key: "MAX_TURNS", type: "int", description: "单次对话最多轮数", default: "50", value: "" },
  { key: "MAX_HISTORY_TOKENS", type: "int", description: "保留的历史 token 上限", default: "64000", value: "64000" },
  { key: "CONTEXT_WINDOW", type: "int", description: "上下文窗口（0 为自动）", value: "" },
  { key: "CONTEXT_COMPACT_TOKEN_RATIO", type: "float", description: "触发压缩的上下文占比", default: "0.8", value: "0.8" },
  { key: "LLM_CONNECT_TIMEOUT_SECONDS", type: "float", description: "连接模型服务的超时（秒）", default: "30", value: "30" },
  { key: "SHOW_REASONING", type: "bool", description: "在对话中显示推理过程", default: "true", value: "1" },
  { key: "DEEPSEEK_NATIVE_WEB_SEARCH", type: "bool", description: "使用 DeepSeek 自带的联网搜索", default: "false", value: "false" },
  { key: "GITHUB_TOKEN", type: "str", description: "访问 GitHub 的令牌", value: "" },
  { key: "LANGFUSE_PUBLIC_KEY", type: "str", description: "Langfuse 公钥", value: "" },
  { key: "LANGFUSE_SECRET_KEY", type: "str", description: "Langfuse 私钥", value: "" },
  { key: "LANGFUSE_HOST", type: "str", description: "Langfuse 服务地址", default: "https://cloud.langfuse.example", value: "" },
  { key: "IMAGE_GEN_BASE_URL", type: "str", description: "生图服务地址", value: "" },
  { key: "IMAGE_GEN_API_KEY", type: "str", description: "生图服务的 API Key", value: "" },
  { key: "IMAGE_GEN_MODELS", type: "str", description: "可用的生图模型，逗号分隔", default: "flux-schnell", value: "" },
  { key: "WORKSPACE_ROOT", type: "path", description: "Agent 的工作目录", default: "~/korvel", value: "" },
  { key: "LOG_LEVEL", type: "str", description: "日志级别", default: "info", value: "info" },
];
