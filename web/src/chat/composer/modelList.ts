// The model picker's list: groups in server order, filtered, shown 80 at a time.

import type { ModelGroup, ModelInfo } from "../../stores/appStore";

export const MODEL_PAGE = 80;

export interface ShownGroup {
  group: ModelGroup;
  models: ModelInfo[];
}

export interface ModelList {
  groups: ShownGroup[];
  /** Matching models left out by the limit. */
  rest: number;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

export const groupName = (group: ModelGroup) => text(group.name) || group.provider;

/** The name shown for a model: its name, else its id. */
export const modelName = (model: ModelInfo) => text(model.name) || model.id;

function matches(group: ModelGroup, model: ModelInfo, query: string): boolean {
  if (query === "") return true;
  return [model.name, model.id, group.name, group.provider].some((field) => text(field).toLowerCase().includes(query));
}

export function modelList(groups: readonly ModelGroup[], query: string, limit: number): ModelList {
  const needle = query.trim().toLowerCase();
  const shown: ShownGroup[] = [];
  let left = limit;
  let rest = 0;
  for (const group of groups) {
    const matching = group.models.filter((model) => matches(group, model, needle));
    const taken = matching.slice(0, Math.max(0, left));
    left -= taken.length;
    rest += matching.length - taken.length;
    if (taken.length > 0) shown.push({ group, models: taken });
  }
  return { groups: shown, rest };
}

export const showMoreModelsText = (rest: number) => `显示更多（剩余 ${rest}）`;
