import { Plus } from "lucide-react";
import { useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { AdminPageHeader } from "../AdminPageHeader";
import { ErrorBanner } from "../ErrorBanner";
import { Loader } from "../Loader";
import { isAccount, type ProviderSummary } from "./llmModel";
import { EMPTY_PROVIDER_FORM, NewProviderDialog } from "./NewProviderDialog";
import { ProviderCard } from "./ProviderCard";
import { ProviderDialog } from "./ProviderDialog";
import { useProviders, type Providers } from "./useProviders";

function Figure({ label, value }: { label: string; value: string | number }) {
  return (
    <div data-figure={label} className="rounded-lg border border-border bg-bg-elev px-4 py-3">
      <div className="text-[11px] text-ink-4">{label}</div>
      <div className="mt-1 truncate text-[18px] font-semibold text-ink">{value}</div>
    </div>
  );
}

function Section({ title, note, items, providers }: { title: string; note: string; items: ProviderSummary[]; providers: Providers }) {
  if (items.length === 0) return null;
  return (
    <section>
      <div className="mb-2 flex items-baseline gap-2">
        <h2 className="text-[14px] font-semibold text-ink">{title}</h2>
        <span className="text-[12px] text-ink-4">{items.length}</span>
        <span className="text-[12px] text-ink-3">{note}</span>
      </div>
      <div className="grid grid-cols-1 gap-3 md:grid-cols-2 xl:grid-cols-3">
        {items.map((p) => (
          <ProviderCard
            key={p.id}
            provider={p}
            toggling={providers.state.busy === `${p.id}:enable`}
            onOpen={() => providers.open(p.id)}
            onToggle={(enabled) => void providers.run(`${p.id}:enable`, () => apiClient.providers.enable(p.id, enabled))}
          />
        ))}
      </div>
    </section>
  );
}

/** "LLM Providers": the upstream model services, their keys or accounts, and their models. */
export default function LlmManager() {
  const providers = useProviders();
  const { summary, error, openId, busy } = providers.state;
  const [creating, setCreating] = useState(false);
  const [form, setForm] = useState(EMPTY_PROVIDER_FORM);

  const create = async () => {
    const sent = form;
    if (await providers.run("new:create", () => apiClient.providers.create({ ...sent }))) {
      setForm(EMPTY_PROVIDER_FORM);
      setCreating(false);
    }
  };

  const list = summary ?? [];
  const accounts = list.filter((p) => isAccount(p.id) && p.id !== "copilot");
  const apiProviders = list.filter((p) => !isAccount(p.id));
  const active = list.find((p) => p.active);
  return (
    <div>
      <AdminPageHeader
        title="LLM Providers"
        description="接入上游模型供应商并管理 API Key"
        actions={
          <Button size="sm" onClick={() => setCreating(true)}>
            <Plus aria-hidden size={13} /> 添加供应商
          </Button>
        }
      />
      <div className="flex flex-col gap-5 px-7 py-5">
        {!summary && !error ? (
          <Loader label="加载 LLM Provider" />
        ) : (
          <div className="grid grid-cols-3 gap-3">
            <Figure label="Providers" value={list.length} />
            <Figure label="Connected" value={list.filter((p) => p.enabled).length} />
            <Figure label="Active model" value={active?.current_model || "—"} />
          </div>
        )}
        <ErrorBanner message={error} />
        <Section title="账户订阅" note="通过 OAuth 授权登录官方账户，免 API Key 共享网页端额度" items={accounts} providers={providers} />
        <Section title="API 接入" note="配置供应商的 API Key，支持本地 Ollama、OpenAI 兼容端点等" items={apiProviders} providers={providers} />
      </div>
      {openId && <ProviderDialog key={openId} providers={providers} id={openId} summary={list.find((p) => p.id === openId)} />}
      <NewProviderDialog
        open={creating}
        form={form}
        onForm={setForm}
        creating={busy === "new:create"}
        onCreate={() => void create()}
        onClose={() => setCreating(false)}
      />
    </div>
  );
}
