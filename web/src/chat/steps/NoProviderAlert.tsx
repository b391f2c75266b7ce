import { AlertTriangle } from "lucide-react";
import { appStore } from "../../stores/appStore";

/** The answer could not start: no model provider is set up yet. */
export function NoProviderAlert() {
  const openSettings = () => {
    appStore.setAdminMenu("llm");
    appStore.openAdmin();
  };
  return (
    <div role="alert" className="my-1.5 flex items-start gap-2.5 rounded-md border border-warn/40 bg-[color-mix(in_oklch,var(--warn)_8%,transparent)] px-3 py-2.5">
      <AlertTriangle aria-hidden size={15} className="mt-0.5 shrink-0 text-warn" />
      <div className="min-w-0 text-[13px]">
        <div className="font-medium text-ink">尚未配置 LLM</div>
        <div className="text-ink-3">请前往设置填入 API Key 后再开始对话</div>
        <button type="button" onClick={openSettings} className="mt-1 text-accent hover:underline">
          前往 LLM 设置
        </button>
      </div>
    </div>
  );
}
