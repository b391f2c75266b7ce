import { Button } from "../../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";

export interface NewProviderForm {
  name: string;
  base_url: string;
  api_key: string;
  model: string;
}

export const EMPTY_PROVIDER_FORM: NewProviderForm = { name: "", base_url: "", api_key: "", model: "" };

export interface NewProviderDialogProps {
  open: boolean;
  form: NewProviderForm;
  onForm: (form: NewProviderForm) => void;
  creating: boolean;
  onCreate: () => void;
  onClose: () => void;
}

const FIELDS: ReadonlyArray<readonly [keyof NewProviderForm, string, string]> = [
  ["name", "Name", "My Ollama"],
  ["base_url", "Base URL", "http://127.0.0.1:11434/v1"],
  ["api_key", "API key (optional)", "Optional"],
  ["model", "Initial model (optional)", "e.g. qwen2.5-14b"],
];

/** A custom endpoint; what was typed stays for the next opening until it is created. */
export function NewProviderDialog({ open, form, onForm, creating, onCreate, onClose }: NewProviderDialogProps) {
  const ready = form.name.trim() !== "" && form.base_url.trim() !== "";
  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogContent onPointerDownOutside={(event) => event.preventDefault()}>
        <DialogHeader title="添加自定义供应商" description="适用于本地模型（LM Studio / Ollama / vLLM）或任意 OpenAI 兼容端点。" />
        <div className="flex flex-col gap-3 px-5 py-4">
          {FIELDS.map(([field, label, placeholder]) => (
            <label key={field} className="flex flex-col gap-1 text-[12px] text-ink-2">
              {label}
              <input
                type={field === "api_key" ? "password" : "text"}
                autoComplete="off"
                value={form[field]}
                placeholder={placeholder}
                onChange={(event) => onForm({ ...form, [field]: event.target.value })}
                className="h-8 rounded-md border border-border bg-bg-elev px-2 text-[13px] text-ink outline-none focus:border-accent"
              />
            </label>
          ))}
        </div>
        <DialogFooter>
          <Button size="sm" onClick={onClose}>
            取消
          </Button>
          <Button size="sm" variant="primary" disabled={!ready || creating} onClick={onCreate}>
            {creating ? "创建中…" : "创建"}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
