// An answer that writes an infographic and shows it inline with its marker. The scripted
// agent does not touch the file store: the caller writes the file's text beforehand.

import type { AgentEvent } from "./events";
import type { AgentContext, Scenario } from "./scenario";

const PATH = "/workspace/demo/plan.infographic";

async function* infographic(context: AgentContext): AsyncGenerator<AgentEvent> {
  yield { type: "text", content: "我把计划画成了信息图。" };
  yield { type: "tool_start", id: "call_infographic", name: "file_write", args: { path: PATH } };
  await context.pause(30);
  yield { type: "tool_end", id: "call_infographic", name: "file_write", args: { path: PATH }, result: "已写入 plan.infographic", is_error: false, files: [PATH] };
  await context.pause(20);
  yield { type: "text", content: "\n\n::codex-inline-infographic{file=plan.infographic}\n" };
}

export const INFOGRAPHIC_SCENARIOS: ReadonlyArray<readonly [RegExp, () => Scenario]> = [[/#infographic\b/, () => infographic]];
