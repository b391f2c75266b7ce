import { describe, expect, it } from "vitest";
import { DEFAULT_CRITERION, parseGoal } from "./parseGoal";

const pending = (text: string) => ({ text, status: "pending", evidence: "" });

describe("parseGoal", () => {
  it.each([
    ["a single line is the title, with the default criterion", "上线登录页", { title: "上线登录页", criteria: [pending(DEFAULT_CRITERION)] }],
    [
      "labels at line start with either colon open their sections",
      "重构登录\n验收：测试全绿\n约束: 不改接口",
      { title: "重构登录", criteria: [pending("验收：测试全绿")], constraints: "约束：不改接口" },
    ],
    ["a label in the middle of a line is ordinary text", "做到 验收：全绿", { title: "做到 验收：全绿", criteria: [pending(DEFAULT_CRITERION)] }],
    ["验收标准 wins over 验收", "发版\n验收标准：用户可登录", { criteria: [pending("验收标准：用户可登录")] }],
    ["Scope and 范围 give their text alone", "清理\nScope: 只动 src\n  范围 ： 不动测试", { scope: "只动 src\n不动测试" }],
    ["following lines belong to the open section", "优化\n停止条件：\n缺少依赖\n需要决策", { stop_conditions: "缺少依赖\n需要决策" }],
    ["full-width colons after white space", "任务\n  限制　：不联网", { constraints: "限制：不联网" }],
    ["an empty section is dropped", "任务\n验证：\n约束：只读", { criteria: [pending(DEFAULT_CRITERION)], constraints: "约束：只读" }],
    ["without free text the title is the first 80 characters", `验收：${"很".repeat(100)}`, { title: `验收：${"很".repeat(77)}` }],
  ])("%s", (_name, text, expected) => {
    expect(parseGoal(text)).toMatchObject({ status: "intake", ...expected });
  });
});
