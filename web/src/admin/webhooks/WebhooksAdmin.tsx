import { Plus, Webhook } from "lucide-react";
import { useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { AdminPageHeader } from "../AdminPageHeader";
import { errorText } from "../errorText";
import { GreenNotice } from "../GreenNotice";
import { PageList } from "../PageList";
import { useNotice } from "../useNotice";
import { useServerList } from "../useServerList";
import { columnsByWindow, WindowedCards } from "../WindowedCards";
import { WebhookCard } from "./WebhookCard";
import { WebhookEditor } from "./WebhookEditor";
import { readPresets, type Preset } from "./webhookModel";

/** "Webhooks": the notification targets that scheduled tasks choose from. */
export default function WebhooksAdmin() {
  const { items: presets, error, reload: load } = useServerList(() => apiClient.webhooks.list(), readPresets);
  const [editor, setEditor] = useState<{ preset: Preset | null } | null>(null);
  const [notice, showNotice] = useNotice(1_500);

  const remove = async (preset: Preset) => {
    if (!window.confirm(`确认删除「${preset.name}」？`)) return;
    try {
      await apiClient.webhooks.delete(preset.id);
      await load();
      showNotice({ text: "已删除", tone: "success" });
    } catch (failure) {
      window.alert(`删除失败：${errorText(failure)}`);
    }
  };

  return (
    <div>
      <AdminPageHeader
        title="Webhooks"
        description="管理 Webhook 预设，供定时任务通知选择"
        actions={
          <Button variant="primary" onClick={() => setEditor({ preset: null })}>
            <Plus aria-hidden size={14} /> 新建 Webhook
          </Button>
        }
      />
      <div className="px-7 py-5">
        <PageList
          list={presets}
          error={error}
          empty={
            <div className="flex flex-col items-center gap-2 rounded-lg border border-dashed border-border py-12 text-[13px] text-ink-4">
              <Webhook aria-hidden size={28} className="opacity-40" />
              暂无 Webhook 预设，点击右上角「新建 Webhook」开始
            </div>
          }
        >
          {(list) => (
            <WindowedCards
              items={list}
              keyOf={(preset) => preset.id}
              columnsFor={columnsByWindow}
              rowEstimate={125}
              renderCard={(preset, place) => <WebhookCard preset={preset} place={place} onEdit={() => setEditor({ preset })} onDelete={() => void remove(preset)} />}
            />
          )}
        </PageList>
      </div>
      {editor && (
        <WebhookEditor
          preset={editor.preset}
          onClose={() => setEditor(null)}
          onSaved={() => {
            setEditor(null);
            void load();
            showNotice({ text: "已保存", tone: "success" });
          }}
        />
      )}
      <GreenNotice notice={notice} />
    </div>
  );
}
