// What a run of a requirement sends, and why it may not start.
import { isSelectableBackend } from "../labels";

export interface RunInput {
  given?: string;
  prompt: string;
  description: string;
  title: string;
}

/** The instruction of a run: the given text, else the prompt, description or title, trimmed. */
export const runText = ({ given, prompt, description, title }: RunInput) =>
  (given || prompt || description || title).trim();

/** The error that keeps a run from starting, or empty when it may start. */
export function runRefusal(backend: string, providerId: string, model: string): string {
  if (!isSelectableBackend(backend)) return "该 Runtime 暂未接入";
  if (backend === "korvel" && (providerId === "" || model.trim() === "")) return "请先选择 Korvel CLI 的执行模型";
  return "";
}

export const isWorkBackend = (backend: unknown) => backend !== "agent-spec" && backend !== "agent-review";
