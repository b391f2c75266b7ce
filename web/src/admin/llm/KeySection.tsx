import { Button } from "../../shared/Button";

export interface KeySectionProps {
  hasKey: boolean;
  keyText: string;
  onKeyText: (text: string) => void;
  saving: boolean;
  onSaveKey: () => void;
  modelText: string;
  onModelText: (text: string) => void;
  adding: boolean;
  onAddModel: () => void;
}

const FIELD = "h-8 min-w-0 flex-1 rounded-md border border-border bg-bg-elev px-2 text-[13px] text-ink outline-none focus:border-accent";

/** The key of an API-key provider and the manual models. */
export function KeySection(props: KeySectionProps) {
  const addModel = () => props.modelText.trim() && props.onAddModel();
  return (
    <section>
      <h3 className="mb-2 text-[13px] font-semibold text-ink">凭据</h3>
      <div className="flex gap-2">
        <input
          type="password"
          aria-label="API Key"
          autoComplete="off"
          value={props.keyText}
          onChange={(event) => props.onKeyText(event.target.value)}
          placeholder={props.hasKey ? "已配置（输入以更新）" : "输入 API Key"}
          className={FIELD}
        />
        <Button size="sm" variant="primary" disabled={!props.keyText || props.saving} onClick={props.onSaveKey}>
          {props.saving ? "保存中…" : "保存"}
        </Button>
      </div>
      <div className="mt-2 flex gap-2">
        <input
          aria-label="手动添加模型"
          value={props.modelText}
          onChange={(event) => props.onModelText(event.target.value)}
          onKeyDown={(event) => event.key === "Enter" && addModel()}
          placeholder="手动添加模型，如 llama-3.3-70b"
          className={FIELD}
        />
        <Button size="sm" disabled={!props.modelText.trim() || props.adding} onClick={addModel}>
          添加
        </Button>
      </div>
    </section>
  );
}
