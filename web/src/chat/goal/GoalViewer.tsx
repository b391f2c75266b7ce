// The goal tab of the workbench: the open conversation's goal with its criteria,
// the run clock, and starting, editing and clearing it.

import { Target } from "lucide-react";
import { useEffect, useState } from "react";
import { Button } from "../../shared/Button";
import type { Goal } from "../../stores/goalRecord";
import { goalStore, useGoalStore } from "../../stores/goalStore";
import { useThreadStore } from "../../stores/threadStore";
import { formatServerTime } from "../format/displayTime";
import { GoalCriteria } from "./GoalCriteria";
import { GOAL_STATUS_LABELS } from "./goalLabels";
import { requestGoalRun } from "./goalRun";
import { RunClockBadge } from "./RunClockBadge";

const ROWS = [
  ["范围", "scope"],
  ["约束", "constraints"],
  ["停止条件", "stop_conditions"],
] as const;

function EmptyGoal() {
  return (
    <div className="flex flex-col items-center gap-3 px-6 py-12 text-center">
      <Target aria-hidden size={32} className="text-ink-4" />
      <p className="text-[14px] font-medium text-ink-2">还没有为这个对话设定目标</p>
      <p className="max-w-sm text-[12.5px] text-ink-4">设定目标后，Agent 会持续续跑直到所有成功标准都被验证达成，而不是说一句「做完了」就停。</p>
      <Button variant="primary" onClick={goalStore.openDialog}>
        设定目标
      </Button>
    </div>
  );
}

function GoalDetail({ thread, goal }: { thread: string; goal: Goal }) {
  const runStartedAt = useGoalStore((s) => s.runStartedAt);
  const runEndedAt = useGoalStore((s) => s.runEndedAt);
  const [starting, setStarting] = useState(false);
  const startable = goal.status === "intake" || goal.status === "paused";

  const start = () => {
    setStarting(true);
    requestGoalRun({ threadId: thread, goal, done: () => setStarting(false) });
  };
  const clear = () => {
    if (window.confirm("确定清除当前目标？")) void goalStore.clear(thread).catch(() => undefined);
  };

  return (
    <div className="flex flex-col gap-4 px-5 py-4">
      <header className="flex flex-col gap-1.5">
        <div className="flex flex-wrap items-center gap-2">
          <h2 className="min-w-0 whitespace-pre-wrap break-words text-[15px] font-semibold text-ink">{goal.title}</h2>
          <span data-goal-status={goal.status} className="rounded-full bg-accent-soft px-2 py-0.5 text-[11px] text-accent-ink">
            {GOAL_STATUS_LABELS[goal.status]}
          </span>
          <RunClockBadge start={runStartedAt} end={runEndedAt} />
        </div>
        {goal.created_at && <p className="text-[12px] text-ink-4">{`创建于 ${formatServerTime(goal.created_at)}`}</p>}
      </header>
      {ROWS.filter(([, field]) => goal[field] !== "").map(([label, field]) => (
        <div key={field} className="flex gap-1 text-[13px]">
          <span className="shrink-0 text-ink-4">{`${label}：`}</span>
          <span className="min-w-0 whitespace-pre-wrap break-words text-ink-2">{goal[field]}</span>
        </div>
      ))}
      <GoalCriteria criteria={goal.criteria} />
      <div className="flex gap-2">
        {startable && (
          <Button variant="primary" disabled={starting} onClick={start}>
            {starting ? "启动中…" : goal.status === "paused" ? "继续运行" : "运行目标"}
          </Button>
        )}
        <Button onClick={goalStore.openDialog}>编辑</Button>
        <Button variant="ghost" onClick={clear}>
          清除
        </Button>
      </div>
    </div>
  );
}

/** The content of the tab "goal://current". */
export default function GoalViewer() {
  const thread = useThreadStore((s) => s.currentThreadId);
  const goal = useGoalStore((s) => (s.threadId === thread ? s.goal : null));
  useEffect(() => {
    if (thread !== null) void goalStore.fetch(thread);
  }, [thread]);

  if (thread === null) return <p className="px-6 py-12 text-center text-[13px] text-ink-4">请先选择一个对话</p>;
  return (
    <div data-goal-viewer="" className="h-full overflow-y-auto">
      {goal ? <GoalDetail thread={thread} goal={goal} /> : <EmptyGoal />}
    </div>
  );
}
