import { describe, expect, it } from "vitest";
import { sideEffectOf } from "./sideEffects";
import { ev } from "./answerFixtures";

describe("sideEffectOf", () => {
  const todos = [{ content: "a", status: "pending" }, { content: "b", status: "completed" }];
  it.each([
    [ev("tool_start", { name: "todo_write", args: { todos } }), { kind: "todos", todos }],
    [ev("tool_start", { name: "todo_write", args: { todos: [{ content: "a", status: "later" }] } }), null],
    [ev("tool_start", { name: "grep", args: { todos } }), null],
    [ev("tool_end", { name: "goal_update", is_error: false }), { kind: "refetch-goal" }],
    [ev("tool_end", { name: "goal_update", is_error: true }), null],
    [ev("goal_proposal", { goal: { title: "g" } }), { kind: "store-goal", goal: { title: "g" }, openGoalTab: true }],
    [ev("goal_complete", { goal: { title: "g" } }), { kind: "store-goal", goal: { title: "g" }, openGoalTab: false }],
    [ev("goal_audit", { iteration: 1 }), { kind: "refetch-goal" }],
    [ev("goal_stopped", { reason: "r" }), { kind: "refetch-goal" }],
    [ev("stream_end"), { kind: "end-goal-clock" }],
    [ev("ask_user", { question: "q" }), { kind: "asking", asking: true }],
    [ev("ask_user_answered", { answer: "a" }), { kind: "asking", asking: false }],
    [ev("todos", { items: todos }), { kind: "todos", todos }],
    [ev("error", { msg: "x" }), { kind: "todo-error" }],
    [ev("text", { content: "x" }), null],
  ])("%j", (event, expected) => {
    expect(sideEffectOf(event)).toEqual(expected);
  });
});
