// The stand-in's seed of Work projects, requirements and finished runs.

export type WorkRecord = Record<string, unknown> & { id: string };

export const seedProjects = (): WorkRecord[] => [
  { id: "p-korvel", name: "Korvel 桌面端", description: "桌面工作台", work_dir: "/home/user/korvel" },
  { id: "p-site", name: "官网改版", description: "", work_dir: "/home/user/site" },
];

const requirement = (id: string, fields: Record<string, unknown>): WorkRecord => ({
  id,
  project_id: "p-korvel",
  title: "",
  description: "",
  prompt: "",
  kind: "simple",
  rating: "normal",
  status: "todo",
  exec_backend: "korvel",
  provider_id: "deepseek",
  model: "deepseek-chat",
  agent_id: "",
  created_at: "2026-01-05T08:00:00.000Z",
  updated_at: "2026-01-06T09:30:00.000Z",
  ...fields,
});

export const seedRequirements = (): WorkRecord[] => [
  requirement("r-login", { title: "登录页重构", description: "拆分表单组件", prompt: "拆分表单组件", rating: "high" }),
  requirement("r-docs", {
    title: "补充接口文档",
    description: "为设置页写说明",
    status: "done",
    rating: "low",
    exec_backend: "claude-cli",
    provider_id: "",
    model: "",
  }),
  requirement("r-cache", {
    title: "缓存命中率",
    description: "统计缓存命中",
    status: "completed",
    exec_backend: "codex-appserver",
    provider_id: "",
    model: "",
  }),
  requirement("r-crash", { title: "启动崩溃", description: "", status: "failed", rating: "critical" }),
];

const LONG_RUN_EVENTS = 230;

/** A finished run of "r-docs" with two changes to one file and a final answer; a long run of "r-cache". */
export const seedRuns = (): WorkRecord[] => [
  {
    id: "run-cache-1",
    requirement_id: "r-cache",
    status: "done",
    backend: "codex-appserver",
    model: "gpt-5-codex",
    thread_id: "th-cache",
    started_at: "2026-01-06T08:00:00.000Z",
    finished_at: "2026-01-06T08:02:05.000Z",
    revision_number: 1,
    usage_json: "",
  },
  {
    id: "run-docs-1",
    requirement_id: "r-docs",
    status: "done",
    backend: "claude-cli",
    model: "",
    thread_id: "th-docs",
    started_at: "2026-01-06T09:00:00.000Z",
    finished_at: "2026-01-06T09:01:05.000Z",
    revision_number: 1,
    usage_json: JSON.stringify({ input_tokens: 1200, cached_input_tokens: 200, output_tokens: 300, duration_ms: 65000 }),
  },
];

const longRunEvents = () =>
  Array.from({ length: LONG_RUN_EVENTS }, (_, index) =>
    index === LONG_RUN_EVENTS - 1
      ? { type: "work_codex_done", status: "success" }
      : { type: "work_codex_status", status: `第 ${index + 1} 步` },
  ).map((event, index) => ({ ...event, seq: index + 1, ts: 1767686400 + index }));

export const seedEvents = (): Record<string, Record<string, unknown>[]> => ({
  "run-cache-1": longRunEvents(),
  "run-docs-1": [
    { type: "work_codex_start", backend: "claude-cli" },
    { type: "work_codex_item", phase: "started", item_type: "commandExecution", command: "ls docs" },
    { type: "work_codex_file_change", kind: "add", path: "docs/settings.md", diff: "+++ b/docs/settings.md\n+# 设置\n+说明" },
    { type: "work_codex_file_change", kind: "update", path: "docs/settings.md", diff: "--- a/docs/settings.md\n+++ b/docs/settings.md\n-说明\n+详细说明" },
    { type: "work_codex_text", content: "已写好 **设置页** 文档。" },
    { type: "work_codex_done", status: "success" },
  ].map((event, index) => ({ ...event, seq: index + 1, ts: 1767690000 + index })),
});
