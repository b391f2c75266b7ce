import { numberField, textField, type ChatEvent } from "./events";
import type { StepState } from "./types";

export interface GoalNote {
  phase: string;
  output: string;
  state: StepState;
}

const count = (event: ChatEvent, key: string) => String(numberField(event, key) ?? "");

const NOTES: Record<string, (event: ChatEvent) => GoalNote> = {
  goal_proposal: () => ({
    phase: "proposal",
    output: "已提交目标提议，请在弹出的对话框中确认或修改后开始",
    state: "done",
  }),
  goal_continue: (event) => ({
    phase: "continue",
    output: `目标尚未达成，继续推进（第 ${count(event, "iteration")} 轮）`,
    state: "done",
  }),
  goal_audit: (event) => ({
    phase: "audit",
    output: `已声称完成，强制审计逐条复核证据（第 ${count(event, "iteration")} 轮）`,
    state: "done",
  }),
  goal_audit_confirmation_required: (event) => ({
    phase: "stopped",
    output: `已达到自动审计上限 ${count(event, "limit")} 轮，继续前需要人工确认`,
    state: "interrupted",
  }),
  goal_complete: () => ({ phase: "complete", output: "目标达成：所有成功标准已通过审计", state: "done" }),
  goal_stopped: (event) => ({ phase: "stopped", output: `目标已停止：${textField(event, "reason")}`, state: "interrupted" }),
};

/** The note a goal event adds to the answer, or null for other events. */
export function goalNoteOf(event: ChatEvent): GoalNote | null {
  const note = NOTES[event.type];
  return note ? note(event) : null;
}
