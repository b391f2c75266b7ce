// The scheduled tasks and runs the stand-in starts with.

export type Task = Record<string, unknown> & { id: string; name: string; enabled: boolean };
export type Run = Record<string, unknown> & { id: string };

export function seedTasks(): Task[] {
  return [
    {
      id: "s-morning",
      name: "晨报",
      type: "agent_task",
      enabled: true,
      trigger_type: "cron",
      trigger_config: { second: "0", minute: "30", hour: "8", day_of_week: "mon,wed" },
      action_config: { prompt: "整理昨天的新闻", provider: "qwen", model: "qwen-max" },
      notify_config: { channels: ["desktop"], on: ["success", "error"] },
      last_status: "success",
      next_run_at: "2026-12-16T00:30:00",
      last_run_at: "2026-12-14T00:30:00",
    },
    {
      id: "s-prices",
      name: "价格监控",
      type: "http_monitor",
      enabled: true,
      trigger_type: "interval",
      trigger_config: { seconds: 120 },
      action_config: { url: "https://example.com/api", watch: "list", list_path: "data", item_key: "symbol" },
      notify_config: { channels: ["desktop", "webhook"], webhook_preset_id: "w-ding", on: ["changed", "error"] },
      last_status: "changed",
      next_run_at: "2026-12-16T02:02:00",
      last_run_at: "2026-12-16T02:00:00",
    },
    {
      id: "s-monthly",
      name: "月初对账",
      type: "agent_task",
      enabled: false,
      trigger_type: "cron",
      trigger_config: { minute: "0", hour: "9", day: "1" },
      action_config: { prompt: "核对上月账单" },
      notify_config: { channels: ["desktop"], on: ["success", "error"] },
      last_status: null,
      next_run_at: null,
      last_run_at: null,
    },
  ];
}

export function seedRuns(): Record<string, Run[]> {
  return {
    "s-morning": [
      {
        id: "r-m2",
        status: "success",
        started_at: "2026-12-14T00:30:00",
        summary: "整理了 12 条新闻",
        model: "qwen-max",
        elapsed_ms: 4200,
        request: { method: "POST", url: "agent://task", headers: { "X-Task": "晨报" }, body: "整理昨天的新闻" },
        response: { status_code: 200, body: "完成" },
        detail: "共调用 3 次工具",
      },
      { id: "r-m1", status: "error", started_at: "2026-12-09T00:30:00", summary: "模型超时", elapsed_ms: 30000, detail: "timeout" },
    ],
    "s-prices": [{ id: "r-p1", status: "changed", started_at: "2026-12-16T02:00:00", summary: "新增 2 条", elapsed_ms: 350 }],
  };
}
