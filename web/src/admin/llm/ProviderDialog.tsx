import { Check, Loader2 } from "lucide-react";
import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { copyText } from "../../shared/clipboard";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import { ProviderIcon } from "../../shared/ProviderIcon";
import { Select } from "../../shared/Select";
import { AccountSection } from "./AccountSection";
import { KeySection } from "./KeySection";
import { curlCommand, curlModel, isAccount, type ProviderSummary } from "./llmModel";
import { ModelList } from "./ModelList";
import { OverrideDialog } from "./OverrideDialog";
import { readStatus, type ProviderDetail } from "./providerRecords";
import type { Providers } from "./useProviders";

const COPIED_MS = 1800;

const PROXY_OPTIONS = [
  { value: "auto", label: "自动（本地和内网直连，其余跟随系统代理）" },
  { value: "direct", label: "直连" },
  { value: "proxy", label: "代理（使用系统代理）" },
];

export interface ProviderDialogProps {
  providers: Providers;
  summary: ProviderSummary | undefined;
  id: string;
}

function DialogBody({ providers, detail }: { providers: Providers; detail: ProviderDetail }) {
  const { state, run, setStatus, loadStatus, loadUsage, setError } = providers;
  const { id } = detail;
  const [keyText, setKeyText] = useState("");
  const [modelText, setModelText] = useState("");
  const [overrideModel, setOverrideModel] = useState<string | null>(null);
  const [copied, setCopied] = useState(false);
  const account = isAccount(id);
  const busyIs = (action: string) => state.busy === `${id}:${action}`;

  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);

  const signIn = (action: "login" | "logout", busy: string) =>
    run(`${id}:${busy}`, async () => {
      const answer = await apiClient.oauth(id)[action]();
      setStatus(id, readStatus(answer));
      return answer;
    });
  const refreshModels = () =>
    run(`${id}:refresh`, async () => {
      if (!account) return apiClient.providers.refreshModels(id);
      await apiClient.oauth(id).refreshModels();
      await loadStatus(id);
      return null;
    });
  const copyCurl = () =>
    run(`${id}:copy:curl`, async () => {
      const key = keyText.trim() || String((await apiClient.providers.credential(id)) ?? "");
      const command = curlCommand(detail.base_url, key, curlModel(detail.current_model, detail.models));
      if (!(await copyText(command))) throw new Error("无法写入剪贴板");
      setCopied(true);
      return null;
    });
  const remove = async () => {
    if (!window.confirm(`确定删除自定义服务商「${detail.name}」？`)) return;
    if (await run(`${id}:delete`, () => apiClient.providers.remove(id))) providers.open(null);
  };

  return (
    <>
      <div className="flex flex-col gap-5 overflow-y-auto px-5 py-4">
        {account ? (
          <AccountSection
            id={id}
            status={state.statuses[id]}
            usage={state.usage[id]}
            usageLoading={state.usageLoading}
            connecting={busyIs("connect")}
            disconnecting={busyIs("connect")}
            onConnect={() => void signIn("login", "connect")}
            onDisconnect={() => void signIn("logout", "connect")}
            onRefreshUsage={() => void loadUsage(id)}
          />
        ) : (
          <KeySection
            hasKey={detail.has_key}
            keyText={keyText}
            onKeyText={setKeyText}
            saving={busyIs("save")}
            onSaveKey={() => {
              const key = keyText;
              setKeyText("");
              void run(`${id}:save`, () => apiClient.providers.save(id, { api_key: key }));
            }}
            modelText={modelText}
            onModelText={setModelText}
            adding={busyIs("addmodel")}
            onAddModel={() => {
              const model = modelText.trim();
              setModelText("");
              void run(`${id}:addmodel`, () => apiClient.providers.addModel(id, model));
            }}
          />
        )}
        {!account && (
          <section>
            <h3 className="mb-2 text-[13px] font-semibold text-ink">网络</h3>
            <Select
              aria-label="网络连接方式"
              value={detail.proxy_mode}
              options={PROXY_OPTIONS}
              disabled={busyIs("proxy")}
              onValueChange={(mode) => void run(`${id}:proxy`, () => apiClient.providers.setProxyMode(id, mode))}
            />
          </section>
        )}
        <ModelList
          detail={detail}
          busy={state.busy}
          onRefresh={() => void refreshModels()}
          onConfigure={setOverrideModel}
          onMakeDefault={(model) => void run(`${id}:model:${model}`, () => apiClient.setModel(model, id))}
          onRemove={(model) => void run(`${id}:rmmodel`, () => apiClient.providers.removeModel(id, model))}
        />
      </div>
      {(!detail.builtin || !account) && (
        <DialogFooter className="justify-between">
          <div>
            {!detail.builtin && (
              <Button size="sm" variant="ghost" className="text-red-600" disabled={busyIs("delete")} onClick={() => void remove()}>
                删除供应商
              </Button>
            )}
          </div>
          {!account && (
            <div className="flex gap-2">
              <Button size="sm" disabled={!detail.base_url || busyIs("copy:curl")} onClick={() => void copyCurl()}>
                {copied ? (
                  <>
                    <Check aria-hidden size={13} /> 已复制
                  </>
                ) : (
                  "复制 cURL"
                )}
              </Button>
              <Button size="sm" onClick={() => providers.open(null)}>
                关闭
              </Button>
            </div>
          )}
        </DialogFooter>
      )}
      {overrideModel !== null && (
        <OverrideDialog
          detail={detail}
          model={overrideModel}
          saving={busyIs(`cfg:${overrideModel}`)}
          onSave={(body) => run(`${id}:cfg:${overrideModel}`, () => apiClient.providers.setModelConfig(id, overrideModel, body ?? {}))}
          onPriceError={() => setError("价格必须是非负数字")}
          onClose={() => setOverrideModel(null)}
        />
      )}
    </>
  );
}

/** One provider: its sign-in or key, network route, models and footer actions. */
export function ProviderDialog({ providers, summary, id }: ProviderDialogProps) {
  const { state, loadDetail } = providers;
  const detail = state.details[id];
  const name = detail?.name ?? summary?.name ?? id;
  return (
    <Dialog open onOpenChange={(open) => !open && providers.open(null)}>
      <DialogContent data-provider-dialog={id} className="max-w-2xl">
        <DialogHeader
          title={
            <span className="flex items-center gap-2">
              <ProviderIcon id={id} name={name} size={28} />
              {name}
            </span>
          }
          description={detail?.base_url ?? summary?.base_url ?? ""}
        />
        {detail ? (
          <DialogBody key={id} providers={providers} detail={detail} />
        ) : state.detailFailed[id] ? (
          <div className="flex flex-col items-center gap-2 py-10 text-[13px] text-ink-3">
            Provider 详情加载失败
            <Button size="sm" onClick={() => void loadDetail(id)}>
              重试
            </Button>
          </div>
        ) : (
          <div className="flex items-center justify-center gap-2 py-10 text-[13px] text-ink-3">
            <Loader2 aria-hidden size={14} className="animate-spin" /> 加载 Provider 详情…
          </div>
        )}
      </DialogContent>
    </Dialog>
  );
}
