import { useState, type KeyboardEvent } from "react";
import { Button } from "../../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import { Select } from "../../shared/Select";
import { compactNumber } from "./llmModel";
import { FLAGS, overrideBody, startForm, type Flag } from "./overrideForm";
import type { ProviderDetail } from "./providerRecords";

const FLAG_OPTIONS = [
  { value: "", label: "自动识别" },
  { value: "true", label: "支持" },
  { value: "false", label: "不支持" },
];

export interface OverrideDialogProps {
  detail: ProviderDetail;
  model: string;
  saving: boolean;
  /** Resolves true once saved. */
  onSave: (body: ReturnType<typeof overrideBody>) => Promise<boolean>;
  onPriceError: () => void;
  onClose: () => void;
}

const digitsOnly = (text: string) => text.replace(/\D/g, "");
const FIELD = "h-8 w-full rounded-md border border-border bg-bg-elev px-2 text-[13px] text-ink outline-none focus:border-accent";

/** The capabilities of one model, overridden by hand. */
export function OverrideDialog({ detail, model, saving, onSave, onPriceError, onClose }: OverrideDialogProps) {
  const auto = detail.automatic_model_capabilities[model];
  const [form, setForm] = useState(() => startForm(detail.model_configs[model], auto));
  const resolved = detail.resolved_windows[model] ?? 0;
  const autoLimit = auto?.max_output_tokens ?? 0;

  const save = async () => {
    const body = overrideBody(form);
    if (!body) return onPriceError();
    if (await onSave(body)) onClose();
  };
  const saveOnEnter = (event: KeyboardEvent) => event.key === "Enter" && void save();

  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent onPointerDownOutside={(event) => event.preventDefault()} className="max-w-lg">
        <DialogHeader title="模型高级配置" description={<span className="font-mono">{model}</span>} />
        <div className="flex flex-col gap-3 overflow-y-auto px-5 py-4 text-[12px]">
          <label className="flex flex-col gap-1">
            <span className="text-ink-2">Context Window</span>
            <input
              className={FIELD}
              value={form.context_window}
              onChange={(event) => setForm({ ...form, context_window: digitsOnly(event.target.value) })}
              onKeyDown={saveOnEnter}
              placeholder={resolved > 0 ? `留空=自动识别（当前生效 ${compactNumber(resolved)}）` : "留空=自动识别"}
            />
          </label>
          <label className="flex flex-col gap-1">
            <span className="text-ink-2">Max Output Tokens</span>
            <input
              className={FIELD}
              value={form.max_output_tokens}
              onChange={(event) => setForm({ ...form, max_output_tokens: digitsOnly(event.target.value) })}
              onKeyDown={saveOnEnter}
              placeholder={autoLimit > 0 ? `自动识别 ${compactNumber(autoLimit)}` : "自动识别结果未知"}
            />
          </label>
          <div className="grid grid-cols-2 gap-3">
            {FLAGS.map(([flag, label]) => (
              <div key={flag} className="flex flex-col gap-1">
                <span className="text-ink-2">{label}</span>
                <Select
                  aria-label={label}
                  value={form.flags[flag]}
                  options={FLAG_OPTIONS}
                  onValueChange={(value) => setForm({ ...form, flags: { ...form.flags, [flag as Flag]: value } })}
                />
              </div>
            ))}
          </div>
          <p className="text-ink-4">只保存与自动识别结果不同的字段；选择“自动识别”会移除对应覆盖。</p>
        </div>
        <DialogFooter>
          <Button size="sm" onClick={onClose}>
            取消
          </Button>
          <Button size="sm" variant="primary" disabled={saving} onClick={() => void save()}>
            {saving ? "保存中…" : "保存"}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
