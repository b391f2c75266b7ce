// The conversations the stand-in starts with, dated back from the moment of the
// start (or reset): today, yesterday, this week, this month and earlier, with a
// pinned one, forks, a messaging-channel conversation and article-writing ones.

import { timestamp, type ThreadRecord } from "./thread-table";

const HOUR = 3_600_000;

interface SeedRow {
  id: string;
  title: string;
  hoursAgo: number;
  pinned?: boolean;
  parent_id?: string;
  bound_skill?: string;
  channel_id?: string;
  channel_peer_id?: string;
}

const ROWS: readonly SeedRow[] = [
  { id: "t-welcome", title: "欢迎使用 Korvel", hoursAgo: 0.2, pinned: true },
  { id: "t-refactor", title: "重构登录模块", hoursAgo: 0.5 },
  { id: "t-refactor-fork", title: "重构登录模块 · 分支", hoursAgo: 0.6, parent_id: "t-refactor" },
  { id: "t-sql", title: "SQL 查询优化", hoursAgo: 1.5 },
  { id: "t-wechat-peer", title: "微信：张三", hoursAgo: 2, channel_id: "ch-wechat", channel_peer_id: "peer-1" },
  { id: "t-article", title: "公众号写作: 秋季新品", hoursAgo: 3, bound_skill: "wechat_writer" },
  { id: "t-docs", title: "接口文档整理", hoursAgo: 26 },
  { id: "t-bug", title: "排查内存泄漏", hoursAgo: 30 },
  { id: "t-plan", title: "下周迭代计划", hoursAgo: 50 },
  { id: "t-review", title: "代码评审意见", hoursAgo: 72 },
  { id: "t-deploy", title: "部署脚本", hoursAgo: 96 },
  { id: "t-test", title: "单元测试补全", hoursAgo: 120 },
  { id: "t-css", title: "样式调整", hoursAgo: 140 },
  { id: "t-cache", title: "缓存策略", hoursAgo: 200 },
  { id: "t-queue", title: "消息队列选型", hoursAgo: 260 },
  { id: "t-log", title: "日志格式统一", hoursAgo: 300 },
  { id: "t-api", title: "网关限流", hoursAgo: 400 },
  { id: "t-ci", title: "CI 提速", hoursAgo: 500 },
  { id: "t-old-1", title: "年度总结", hoursAgo: 900 },
  { id: "t-old-2", title: "技术选型讨论", hoursAgo: 1100 },
  { id: "t-old-3", title: "数据库迁移", hoursAgo: 1300 },
  { id: "t-old-4", title: "旧版兼容", hoursAgo: 1500 },
  { id: "t-old-5", title: "性能基线", hoursAgo: 1700 },
  { id: "t-old-6", title: "安全审计", hoursAgo: 1900 },
];

export function seedThreads(now: number): ThreadRecord[] {
  return ROWS.map((row) => {
    const at = timestamp(now - row.hoursAgo * HOUR);
    return {
      id: row.id,
      title: row.title,
      created_at: at,
      updated_at: at,
      pinned: row.pinned ?? false,
      favorite: false,
      parent_id: row.parent_id ?? null,
      bound_skill: row.bound_skill ?? "",
      work_dir: "",
      channel_id: row.channel_id ?? null,
      channel_peer_id: row.channel_peer_id ?? null,
    };
  });
}
