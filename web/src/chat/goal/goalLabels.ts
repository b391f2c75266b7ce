import type { GoalStatus } from "../../stores/goalRecord";

export const GOAL_STATUS_LABELS: Record<GoalStatus, string> = {
  intake: "草稿",
  active: "进行中",
  done: "已达成",
  paused: "已暂停",
};
