// The memories the stand-in starts with: long-term entries of every kind (one with
// markup in its texts), and the working memory and task list of one conversation.

export interface MemoryRecord {
  id: string;
  name: string;
  description: string;
  type: string;
  content: string;
  created_at: string;
  updated_at: string;
  last_used_at: string | null;
  usage_count: number;
  search_count: number;
  read_count: number;
  injection_count: number;
}

export interface Todo {
  content: string;
  status: string;
}

const DAY = 86_400_000;

const ROWS = [
  { id: "mem-pnpm", name: "包管理器", description: "用户偏好 pnpm", type: "preference", content: "安装依赖一律用 pnpm。", daysAgo: 3, used: 12 },
  { id: "mem-name", name: "称呼", description: "用户叫小林", type: "identity", content: "用户希望被称呼为小林。", daysAgo: 10, used: 30 },
  { id: "mem-release", name: "发版流程", description: "", type: "howto", content: "先打标签，再跑发版脚本。", daysAgo: 20, used: 0 },
  { id: "mem-node", name: "Node 版本", description: "本机 Node 20", type: "env", content: "", daysAgo: 1, used: 4 },
  { id: "mem-markup", name: "<b>标记</b>", description: "<img src=x onerror=alert(1)>", type: "misc", content: "<script>alert(1)</script>", daysAgo: 5, used: 1 },
] as const;

export function seedMemories(now: number): MemoryRecord[] {
  return ROWS.map(({ daysAgo, used, ...row }) => {
    const at = new Date(now - daysAgo * DAY).toISOString();
    return {
      ...row,
      created_at: at,
      updated_at: at,
      last_used_at: used > 0 ? new Date(now - DAY / 2).toISOString() : null,
      usage_count: used,
      search_count: used * 2,
      read_count: used,
      injection_count: Math.floor(used / 2),
    };
  });
}

/** The conversation that starts with a working memory and a task list. */
export const PLANNED_THREAD = "t-plan";

export const SEED_WORKING_MEMORY = "【用户已提供】\n- 迭代周期两周\n【进展与结论】\n- 已列出候选需求";

export const SEED_TODOS: readonly Todo[] = [
  { content: "整理候选需求", status: "completed" },
  { content: "评估工作量", status: "in_progress" },
  { content: "排定优先级", status: "pending" },
  { content: "邀请外部评审", status: "cancelled" },
];

export const SEED_INSIGHTS = "用户偏好简洁的中文回答。";
