// The files an answer writes: a successful file_write lands in the stand-in's files,
// so that the page can open what the agent wrote.

import type { AgentEvent } from "./events";
import type { RunListener } from "./run";

export type WriteFile = (path: string, content: string) => void;

const text = (value: unknown): string | null => (typeof value === "string" ? value : null);
const argsOf = (event: AgentEvent): Record<string, unknown> =>
  typeof event.args === "object" && event.args !== null ? (event.args as Record<string, unknown>) : {};

/** Follows a run: the content of each file_write call is written once the call succeeds. */
export function writtenFilesListener(write: WriteFile): RunListener {
  const pending = new Map<string, string>();
  return {
    event(event) {
      if (event.name !== "file_write") return;
      const id = text(event.id) ?? "";
      const content = text(argsOf(event).content);
      if (event.type === "tool_start" && content !== null) pending.set(id, content);
      if (event.type !== "tool_end") return;
      const written = content ?? pending.get(id);
      pending.delete(id);
      const files = Array.isArray(event.files) ? event.files : [];
      const path = text(files[0]) ?? text(argsOf(event).path);
      if (event.is_error !== true && written !== undefined && path !== null) write(path, written);
    },
    end() {},
  };
}
