import { ChevronRight } from "lucide-react";
import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import { Select } from "../../shared/Select";
import { skillTitle } from "../../shared/skillTitle";
import { Switch } from "../../shared/Switch";
import { errorText } from "../errorText";
import { FieldLabel, INPUT } from "../fieldStyles";
import { isRecord, textOf } from "../recordFields";
import { readSkills } from "../skills/skillModel";
import { advancedOpen, canSave, formOf, newForm, taskRecord, type EditorForm, type Watch } from "./editorForm";
import { ModelMenu, readModelGroups, type ModelGroup } from "./ModelMenu";
import type { Task } from "./scheduleModel";
import { TriggerFields } from "./TriggerFields";
import { useTriggerPreview } from "./useTriggerPreview";

const NO_PRESET = "__none__";
const WATCHES = [
  { value: "whole", label: "整体变化" },
  { value: "paths", label: "指定字段" },
  { value: "list", label: "新增条目" },
];

interface Choices {
  groups: ModelGroup[];
  skills: Array<{ value: string; label: string }>;
  presets: Array<{ value: string; label: string }>;
}

const today = () => {
  const now = new Date();
  return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, "0")}-${String(now.getDate()).padStart(2, "0")}`;
};

/** The lists to choose from: null until all three have answered (a failed one counts as empty). */
function useChoices(): Choices | null {
  const [choices, setChoices] = useState<Choices | null>(null);
  useEffect(() => {
    let shown = true;
    const quietly = <T,>(load: () => Promise<T>, fallback: T) => load().catch(() => fallback);
    void Promise.all([
      quietly(async () => readModelGroups(await apiClient.getModels()), []),
      quietly(async () => readSkills(await apiClient.skills.list()).map((skill) => ({ value: skill.name, label: skillTitle(skill) })), []),
      quietly(async () => {
        const items = await apiClient.webhooks.list();
        return (Array.isArray(items) ? items.filter(isRecord) : []).map((item) => ({ value: textOf(item.id), label: textOf(item.name) }));
      }, []),
    ]).then(([groups, skills, presets]) => shown && setChoices({ groups, skills, presets }));
    return () => {
      shown = false;
    };
  }, []);
  return choices;
}

export interface ScheduleEditorProps {
  task: Task | null;
  onClose: () => void;
  onSaved: () => void;
}

/** Creating or changing a scheduled task, with the next trigger times as the form changes. */
export function ScheduleEditor({ task, onClose, onSaved }: ScheduleEditorProps) {
  const [form, setForm] = useState<EditorForm>(() => (task ? formOf(task, today()) : newForm(today())));
  const [advanced, setAdvanced] = useState(() => advancedOpen(form));
  const [saving, setSaving] = useState(false);
  const choices = useChoices();
  const preview = useTriggerPreview(form.trigger);
  const set = (change: Partial<EditorForm>) => setForm((before) => ({ ...before, ...change }));
  const flipChannel = (channel: string) =>
    set({ channels: form.channels.includes(channel) ? form.channels.filter((c) => c !== channel) : [...form.channels, channel] });

  const save = async () => {
    setSaving(true);
    try {
      const record = taskRecord(form, task === null);
      if (task) await apiClient.updateSchedule(task.id, record);
      else await apiClient.createSchedule(record);
      onSaved();
    } catch (failure) {
      window.alert(`${task ? "保存" : "创建"}失败：${errorText(failure)}`);
      setSaving(false);
    }
  };

  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-schedule-editor onPointerDownOutside={(event) => event.preventDefault()} className="max-h-[90vh] max-w-[520px]">
        <DialogHeader title={task ? "编辑定时任务" : "新建定时任务"} description="配置任务名称、执行时间与重复规则" />
        <div className="flex flex-col gap-4 overflow-y-auto px-5 py-4">
          <label>
            <FieldLabel>任务名称</FieldLabel>
            <input value={form.name} onChange={(event) => set({ name: event.target.value })} placeholder="给任务起个名字" className={INPUT} />
          </label>
          {form.type === "agent_task" ? (
            <label>
              <FieldLabel>执行提示词</FieldLabel>
              <textarea required rows={3} value={form.prompt} onChange={(event) => set({ prompt: event.target.value })} placeholder="描述要让 Agent 执行的任务" className={`${INPUT} h-auto py-1.5`} />
            </label>
          ) : (
            <>
              <label>
                <FieldLabel>监控 URL</FieldLabel>
                <input required value={form.url} onChange={(event) => set({ url: event.target.value })} placeholder="https://example.com/api" className={INPUT} />
              </label>
              <div>
                <FieldLabel>监控方式</FieldLabel>
                <Select aria-label="监控方式" value={form.watch} options={WATCHES} onValueChange={(watch) => set({ watch: watch as Watch })} />
              </div>
              {form.watch === "list" && (
                <div className="flex gap-2">
                  <input value={form.listPath} onChange={(event) => set({ listPath: event.target.value })} placeholder="列表路径，如 data" className={INPUT} />
                  <input value={form.itemKey} onChange={(event) => set({ itemKey: event.target.value })} placeholder="唯一键，如 symbol" className={INPUT} />
                </div>
              )}
              {form.watch === "paths" && (
                <input value={form.paths} onChange={(event) => set({ paths: event.target.value })} placeholder="字段路径，逗号分隔，如 data.points, data.title" className={INPUT} />
              )}
            </>
          )}
          <TriggerFields form={form.trigger} onChange={(trigger) => set({ trigger })} preview={preview} />
          {form.type === "agent_task" && (
            <>
              <div>
                <FieldLabel>启用 Skill</FieldLabel>
                <p className="mb-1 text-[11px] text-ink-4">选中后，执行时会把该 Skill 注入到 Agent</p>
                <Select aria-label="启用 Skill" value={form.skill} options={[{ value: "", label: "不启用 Skill" }, ...(choices?.skills ?? [])]} onValueChange={(skill) => set({ skill })} />
              </div>
              <div>
                <FieldLabel>执行模型</FieldLabel>
                <ModelMenu groups={choices?.groups ?? []} provider={form.provider} model={form.model} onChange={(provider, model) => set({ provider, model })} />
              </div>
            </>
          )}
          <div>
            <button type="button" aria-expanded={advanced} onClick={() => setAdvanced(!advanced)} className="flex items-center gap-1 text-[12px] font-medium text-ink-2">
              <ChevronRight aria-hidden size={13} className={advanced ? "rotate-90 transition-transform" : "transition-transform"} />
              高级选项<span className="text-ink-4">{task ? "（通知方式）" : "（任务类型 / 通知方式）"}</span>
            </button>
            {advanced && (
              <div className="mt-3 flex flex-col gap-3 pl-4">
                {!task && (
                  <div>
                    <FieldLabel>任务类型</FieldLabel>
                    <Select
                      aria-label="任务类型"
                      value={form.type}
                      options={[
                        { value: "agent_task", label: "Agent 任务" },
                        { value: "http_monitor", label: "HTTP 监控" },
                      ]}
                      onValueChange={(type) => set({ type: type as EditorForm["type"] })}
                    />
                  </div>
                )}
                <div>
                  <FieldLabel>通知方式</FieldLabel>
                  <div className="flex gap-4 text-[13px] text-ink-2">
                    <label className="flex items-center gap-1">
                      <input type="checkbox" checked={form.channels.includes("desktop")} onChange={() => flipChannel("desktop")} /> 桌面通知
                    </label>
                    <label className="flex items-center gap-1">
                      <input type="checkbox" checked={form.channels.includes("webhook")} onChange={() => flipChannel("webhook")} /> Webhook
                    </label>
                  </div>
                </div>
                {form.channels.includes("webhook") && (
                  <div>
                    <Select
                      aria-label="Webhook 预设"
                      placeholder="请选择 Webhook 预设"
                      value={form.presetId}
                      options={[{ value: NO_PRESET, label: "不选择（无通知）" }, ...(choices?.presets ?? [])]}
                      onValueChange={(id) => set({ presetId: id === NO_PRESET ? "" : id })}
                    />
                    {choices?.presets.length === 0 && <p className="mt-1 text-[11px] text-ink-4">暂无预设，请先在 Configure → Webhooks 中创建</p>}
                  </div>
                )}
              </div>
            )}
          </div>
          <label className="flex items-center gap-2 text-[13px] text-ink-2">
            <Switch checked={form.enabled} onCheckedChange={(enabled) => set({ enabled })} aria-label="立即启用" />
            立即启用
          </label>
        </div>
        <DialogFooter>
          <Button onClick={onClose}>取消</Button>
          <Button variant="primary" disabled={saving || !canSave(form)} onClick={() => void save()}>
            {saving ? "保存中…" : "保存"}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
