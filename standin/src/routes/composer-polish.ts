// The stand-in's "polish": the input rewritten as a clearer instruction, streamed
// in pieces. A tag in the text makes it fail or answer nothing, for tests.

export type PolishEvent = { type: "delta"; text: string } | { type: "error"; message: string };

const PIECE = 6;

/** The events that answer a polish request. */
export function polishEvents(text: string): PolishEvent[] {
  if (text.includes("#polish-error")) return [{ type: "delta", text: "请" }, { type: "error", message: "润色服务暂不可用" }];
  if (text.includes("#polish-empty")) return [];
  const polished = `请完成以下任务：${text.trim()}\n要求：先列出步骤，完成后给出验证结果。`;
  const events: PolishEvent[] = [];
  for (let start = 0; start < polished.length; start += PIECE) events.push({ type: "delta", text: polished.slice(start, start + PIECE) });
  return events;
}
