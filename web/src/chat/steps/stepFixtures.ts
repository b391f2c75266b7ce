// A display item for the line tests.

import type { StepItem } from "../model/displayItems";

export function toolItem(name: string, args: Record<string, unknown> = {}, fields: Partial<StepItem> = {}): StepItem {
  return { id: "s1", kind: "tool", leadingText: null, name, args, output: "", diff: null, state: "done", elapsedMs: null, ...fields };
}
