import { Eye, SlidersHorizontal, X } from "lucide-react";
import { cn } from "../../shared/cn";
import { FreeTag, isFreeModel } from "../../shared/FreeTag";
import { compactNumber } from "./llmModel";
import { hasOverride, type ProviderDetail } from "./providerRecords";

export interface ModelRowProps {
  detail: ProviderDetail;
  model: string;
  /** Some action of this provider runs. */
  providerBusy: boolean;
  switching: boolean;
  onConfigure: () => void;
  onMakeDefault: () => void;
  onRemove: () => void;
}

function modelFacts(detail: ProviderDetail, model: string) {
  const manual = detail.model_configs[model]?.context_window ?? 0;
  const window = manual > 0 ? manual : detail.resolved_windows[model] ?? 0;
  const caps = detail.model_capabilities[model] ?? {};
  const limit = caps.max_output_tokens ?? 0;
  const line = [window > 0 && `${compactNumber(window)} 上下文`, limit > 0 && `${compactNumber(limit)} 输出`].filter(Boolean).join(" · ");
  const multimodal = detail.multimodal_models.includes(model);
  const tooltip = [
    window > 0 && `上下文 ${window.toLocaleString("en-US")} tokens${manual > 0 ? "（手动）" : ""}`,
    limit > 0 && `最大输出 ${limit.toLocaleString("en-US")} tokens`,
    multimodal && "视觉",
    caps.image_output && "出图",
    caps.reasoning && "推理",
    caps.function_calling && "工具",
  ]
    .filter(Boolean)
    .join(" · ");
  return { line, tooltip, multimodal };
}

/** One model of the provider dialog. */
export function ModelRow({ detail, model, providerBusy, switching, onConfigure, onMakeDefault, onRemove }: ModelRowProps) {
  const { line, tooltip, multimodal } = modelFacts(detail, model);
  const current = detail.current_model === model;
  const custom = detail.custom_models.includes(model);
  return (
    <div data-model={model} title={tooltip || undefined} className="flex items-center gap-2 px-3 py-2">
      <div className="min-w-0 flex-1">
        <div className="flex items-center gap-1.5">
          <span className="truncate font-mono text-[12px] text-ink">{model}</span>
          {multimodal && <Eye role="img" aria-label="支持图片或视频输入" size={12} className="shrink-0 text-ink-3" />}
          {isFreeModel(model) && <FreeTag />}
          {custom && <span className="text-[10px] text-ink-4">custom</span>}
        </div>
        {line && <div className="text-[11px] text-ink-4">{line}</div>}
      </div>
      <button
        type="button"
        title="模型能力与手动覆盖"
        aria-label="模型能力与手动覆盖"
        disabled={providerBusy}
        onClick={onConfigure}
        className={cn("ui-interactive rounded p-1 hover:bg-bg-hover disabled:opacity-50", hasOverride(detail.model_configs[model]) ? "text-accent" : "text-ink-3")}
      >
        <SlidersHorizontal aria-hidden size={13} />
      </button>
      {current ? (
        <span className="rounded bg-green-50 px-1.5 text-[11px] text-green-700 dark:bg-green-950/40 dark:text-green-300">当前默认</span>
      ) : (
        <button
          type="button"
          disabled={providerBusy}
          onClick={onMakeDefault}
          className="ui-interactive rounded px-1.5 text-[11px] text-ink-3 hover:bg-bg-hover disabled:opacity-50"
        >
          {switching ? "切换中…" : "设为默认"}
        </button>
      )}
      {custom && (
        <button type="button" aria-label={`Remove ${model}`} onClick={onRemove} className="ui-interactive rounded p-1 text-ink-3 hover:bg-bg-hover">
          <X aria-hidden size={13} />
        </button>
      )}
    </div>
  );
}
