// Answers of a goal run: the task list as the agent keeps it, the goal's progress
// events, and a proposed goal. A tag in the message picks one.

import type { AgentEvent } from "./events";
import type { AgentContext, Scenario } from "./scenario";

const PROPOSED_GOAL = {
  title: "整理发布说明",
  scope: "只整理本次迭代",
  constraints: "",
  stop_conditions: "",
  criteria: [{ text: "每条改动都有说明", status: "pending", evidence: "" }],
  status: "intake",
};

const todos = (working: number) =>
  ["列出改动", "撰写说明", "复核"].map((content, index) => ({
    content,
    status: index < working ? "completed" : index === working ? "in_progress" : "pending",
  }));

/** The task list and the goal's progress: continued, updated, audited, then stopped. */
async function* goalProgress(context: AgentContext): AsyncGenerator<AgentEvent> {
  yield { type: "turn_start", num: 1 };
  yield { type: "todos", items: todos(0) };
  await context.pause(40);
  yield { type: "text", content: "继续推进目标。" };
  yield { type: "goal_continue", iteration: 1 };
  await context.pause(40);
  yield { type: "tool_start", id: "call_goal_update", name: "goal_update", args: { updates: [{ index: 0, status: "done" }] } };
  yield { type: "tool_end", id: "call_goal_update", name: "goal_update", args: {}, result: "已更新", is_error: false };
  yield { type: "todos", items: todos(1) };
  yield { type: "goal_audit", iteration: 2 };
  await context.pause(40);
  yield { type: "goal_stopped", reason: "需要人工决策" };
}

/** The agent proposes a goal for the user to confirm. */
async function* goalProposal(context: AgentContext): AsyncGenerator<AgentEvent> {
  yield { type: "turn_start", num: 1 };
  await context.pause(20);
  yield { type: "text", content: "我建议这样设定目标。" };
  yield { type: "goal_proposal", goal: PROPOSED_GOAL };
}

export const GOAL_SCENARIOS: ReadonlyArray<readonly [RegExp, () => Scenario]> = [
  [/#goal-progress\b/, () => goalProgress],
  [/#goal-proposal\b/, () => goalProposal],
];
