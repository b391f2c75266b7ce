// The editor's fields of a scheduled task and the record it saves.

import { textOf, textsOf } from "../recordFields";
import { buildTrigger, defaultForm, readTriggerForm, type TriggerForm } from "./trigger";
import type { Task } from "./scheduleModel";

export type Watch = "whole" | "paths" | "list";

export interface EditorForm {
  name: string;
  type: "agent_task" | "http_monitor";
  prompt: string;
  skill: string;
  provider: string;
  model: string;
  url: string;
  watch: Watch;
  listPath: string;
  itemKey: string;
  paths: string;
  trigger: TriggerForm;
  channels: string[];
  presetId: string;
  enabled: boolean;
}

export function newForm(today: string): EditorForm {
  return {
    name: "",
    type: "agent_task",
    prompt: "",
    skill: "",
    provider: "",
    model: "",
    url: "",
    watch: "whole",
    listPath: "",
    itemKey: "",
    paths: "",
    trigger: defaultForm(today),
    channels: ["desktop"],
    presetId: "",
    enabled: true,
  };
}

export function formOf(task: Task, today: string): EditorForm {
  const action = task.action_config;
  const watch = textOf(action.watch);
  return {
    name: task.name,
    type: task.type === "http_monitor" ? "http_monitor" : "agent_task",
    prompt: textOf(action.prompt),
    skill: textOf(action.skill),
    provider: textOf(action.provider),
    model: textOf(action.model),
    url: textOf(action.url),
    watch: watch === "paths" || watch === "list" ? watch : "whole",
    listPath: textOf(action.list_path),
    itemKey: textOf(action.item_key),
    paths: textsOf(action.paths).join(", "),
    trigger: readTriggerForm(task.trigger_type, task.trigger_config, today),
    channels: task.notify_config.channels,
    presetId: task.notify_config.webhook_preset_id,
    enabled: task.enabled,
  };
}

/** Whether the advanced options start open for this form. */
export const advancedOpen = (form: EditorForm) =>
  form.type === "http_monitor" || form.trigger.repeat === "advanced" || form.channels.length > 1 || form.presetId !== "";

export function canSave(form: EditorForm): boolean {
  const action = form.type === "agent_task" ? form.prompt : form.url;
  return form.name.trim() !== "" && action.trim() !== "" && (form.trigger.repeat !== "once" || form.trigger.date !== "");
}

function actionConfig(form: EditorForm): Record<string, unknown> {
  if (form.type === "agent_task") {
    return {
      prompt: form.prompt,
      ...(form.skill && { skill: form.skill }),
      ...(form.provider && { provider: form.provider, model: form.model }),
    };
  }
  const config: Record<string, unknown> = { url: form.url, watch: form.watch };
  if (form.watch === "list") Object.assign(config, { list_path: form.listPath, item_key: form.itemKey });
  if (form.watch === "paths") config.paths = form.paths.split(",").map((path) => path.trim()).filter(Boolean);
  return config;
}

/** The record to save; `type` only for a new task. */
export function taskRecord(form: EditorForm, isNew: boolean): Record<string, unknown> {
  return {
    name: form.name,
    ...(isNew && { type: form.type }),
    ...buildTrigger(form.trigger),
    action_config: actionConfig(form),
    notify_config: {
      channels: form.channels,
      ...(form.presetId && { webhook_preset_id: form.presetId }),
      on: form.type === "agent_task" ? ["success", "error"] : ["changed", "error"],
    },
    enabled: form.enabled,
  };
}
