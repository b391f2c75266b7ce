// Setting or editing the open conversation's goal; without a conversation one is
// made for it.

import { Plus, X } from "lucide-react";
import { useEffect, useState, type FormEvent } from "react";
import { Button } from "../../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import { goalStore, useGoalStore } from "../../stores/goalStore";
import { threadStore, useThreadStore } from "../../stores/threadStore";
import { titleFor } from "../session/outgoing";
import { draftOf, goalOfDraft, type GoalDraft } from "./goalDraft";

const FIELD = "w-full rounded-md border border-border bg-bg-elev px-2.5 py-1.5 text-[13px] text-ink placeholder:text-ink-5 focus:border-accent focus:outline-none";

const TEXT_AREAS = [
  ["scope", "范围 Scope", "做哪些、不做哪些"],
  ["constraints", "约束 Constraints", "必须遵守的限制（技术栈、风格、不可改动的部分等）"],
  ["stop_conditions", "停止条件 Stop Conditions", "何时应停下（如遇到外部依赖缺失、需要人工决策等）"],
] as const;

export default function GoalDialog() {
  const open = useGoalStore((s) => s.dialogOpen);
  const currentThread = useThreadStore((s) => s.currentThreadId);
  const stored = useGoalStore((s) => (s.threadId === currentThread ? s.goal : null));
  const [draft, setDraft] = useState<GoalDraft>(() => draftOf(stored));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    if (!open) return;
    setDraft(draftOf(goalStore.getState().threadId === threadStore.getState().currentThreadId ? goalStore.getState().goal : null));
    setError(null);
  }, [open]);

  const change = (changes: Partial<GoalDraft>) => setDraft((d) => ({ ...d, ...changes }));
  const changeCriterion = (index: number, text: string) =>
    setDraft((d) => ({ ...d, criteria: d.criteria.map((c, i) => (i === index ? { ...c, text } : c)) }));

  async function save(event: FormEvent) {
    event.preventDefault();
    if (saving) return;
    const goal = goalOfDraft(draft, stored);
    if (goal.title === "") return setError("目标标题不能为空");
    setSaving(true);
    setError(null);
    try {
      let thread = threadStore.getState().currentThreadId;
      if (thread === null) {
        thread = await threadStore.newThread(titleFor(goal.title, "目标"), "", "").catch(() => null);
        if (thread === null) return setError("创建对话失败，请重试");
      }
      await goalStore.save(thread, goal);
      goalStore.closeDialog();
    } catch (failure) {
      setError(failure instanceof Error && failure.message !== "" ? failure.message : "保存失败");
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog open={open} onOpenChange={(next) => !next && goalStore.closeDialog()}>
      <DialogContent aria-describedby={undefined} className="max-w-xl">
        <DialogHeader title={stored ? "编辑目标" : "设定目标"} />
        <form onSubmit={(event) => void save(event)} className="flex min-h-0 flex-1 flex-col">
          <div className="flex min-h-0 flex-1 flex-col gap-3 overflow-y-auto px-5 py-4">
            <label className="flex flex-col gap-1 text-[12.5px] text-ink-3">
              目标（必填）
              <input autoFocus className={FIELD} placeholder="一句话描述要达成什么" value={draft.title} onChange={(e) => change({ title: e.target.value })} />
            </label>
            {TEXT_AREAS.map(([field, label, placeholder]) => (
              <label key={field} className="flex flex-col gap-1 text-[12.5px] text-ink-3">
                {label}
                <textarea rows={2} className={FIELD} placeholder={placeholder} value={draft[field]} onChange={(e) => change({ [field]: e.target.value })} />
              </label>
            ))}
            <fieldset className="flex flex-col gap-1.5">
              <div className="flex items-center justify-between text-[12.5px] text-ink-3">
                <legend>成功标准 Success Criteria</legend>
                <Button size="sm" variant="ghost" onClick={() => change({ criteria: [...draft.criteria, { text: "", status: "pending", evidence: "" }] })}>
                  <Plus aria-hidden size={12} />
                  添加
                </Button>
              </div>
              {draft.criteria.length === 0 && <p className="text-[12px] text-ink-4">建议至少写一条可验证的成功标准，Agent 才能自动审计是否真正达成。</p>}
              {draft.criteria.map((criterion, index) => (
                <div key={index} className="flex items-center gap-1.5">
                  <input
                    className={FIELD}
                    aria-label={`标准 ${index + 1}`}
                    placeholder={`标准 ${index + 1}：可验证的完成判据`}
                    value={criterion.text}
                    onChange={(e) => changeCriterion(index, e.target.value)}
                  />
                  <Button size="icon" variant="ghost" aria-label="删除标准" onClick={() => change({ criteria: draft.criteria.filter((_, i) => i !== index) })}>
                    <X aria-hidden size={13} />
                  </Button>
                </div>
              ))}
            </fieldset>
            {error && (
              <p role="alert" className="text-[12.5px] text-err">
                {error}
              </p>
            )}
          </div>
          <DialogFooter>
            <Button onClick={goalStore.closeDialog}>取消</Button>
            <Button type="submit" variant="primary" disabled={saving}>
              {saving ? "保存中…" : "保存"}
            </Button>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  );
}
