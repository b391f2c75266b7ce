import { RefreshCw } from "lucide-react";
import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { Switch } from "../../shared/Switch";
import { AdminPageHeader } from "../AdminPageHeader";
import { errorText } from "../errorText";
import { INPUT } from "../fieldStyles";
import { isRecord, numberOf, textOf } from "../recordFields";
import { useBrowserStatus } from "./useBrowserStatus";

interface BrowserConfig {
  enabled: boolean;
  host: string;
  port: number;
}

const INITIAL: BrowserConfig = { enabled: true, host: "localhost", port: 9222 };
const RECHECK_AFTER_LAUNCH_MS = 4_000;

function readConfig(answer: unknown): BrowserConfig {
  const record = isRecord(answer) ? answer : {};
  return { enabled: record.enabled !== false, host: textOf(record.host) || INITIAL.host, port: numberOf(record.port) ?? INITIAL.port };
}

function Figure({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="rounded-lg border border-border bg-bg-elev px-4 py-3">
      <div className="text-[11px] text-ink-4">{label}</div>
      <div data-figure={label} className="mt-1 text-[15px] font-semibold">
        {children}
      </div>
    </div>
  );
}

/** "Browser": the agent's own Chrome over the DevTools Protocol: switch, endpoint, state and launch. */
export default function BrowserAdmin() {
  const [config, setConfig] = useState<BrowserConfig>(INITIAL);
  const [saving, setSaving] = useState(false);
  const [launching, setLaunching] = useState<"" | "launch" | "sync">("");
  const [message, setMessage] = useState("");
  const { status, checking, check } = useBrowserStatus();

  useEffect(() => {
    apiClient.browser.getConfig().then(
      (answer) => setConfig(readConfig(answer)),
      () => undefined,
    );
    void check();
  }, [check]);

  const save = async (next: BrowserConfig) => {
    setConfig(next);
    setSaving(true);
    try {
      await apiClient.browser.saveConfig({ ...next });
      setMessage("已保存");
    } catch (failure) {
      setMessage(`保存失败: ${errorText(failure)}`);
    } finally {
      setSaving(false);
    }
  };
  const launch = async (sync: boolean) => {
    const word = sync ? "同步" : "启动";
    setLaunching(sync ? "sync" : "launch");
    if (sync) setMessage("正在同步登录态（需关闭 Agent Chrome）…");
    try {
      const answer = await apiClient.browser.launch(sync);
      const record = isRecord(answer) ? answer : {};
      if (record.ok === true) {
        setMessage(sync ? "已重新同步登录态并启动 Chrome" : `Chrome 正在启动（端口 ${numberOf(record.port) ?? config.port}），约 3 秒后可检测连接`);
        setTimeout(() => void check(), RECHECK_AFTER_LAUNCH_MS);
      } else {
        setMessage(`${word}失败: ${textOf(record.error)}`);
      }
    } catch (failure) {
      setMessage(`${word}失败: ${errorText(failure)}`);
    } finally {
      setLaunching("");
    }
  };

  const state = checking || !status ? "checking" : status.connected ? "connected" : "disconnected";
  return (
    <div>
      <AdminPageHeader title="Browser" description="基于 Chrome DevTools Protocol 的浏览器自动化" />
      <div className="flex flex-col gap-5 px-7 py-5">
        <div className="grid grid-cols-3 gap-3">
          <Figure label="Status">
            {state === "checking" ? (
              <span className="text-ink-4">Checking…</span>
            ) : state === "connected" ? (
              <span className="text-[oklch(0.5_0.12_150)]">Connected</span>
            ) : (
              <span className="text-[oklch(0.5_0.16_25)]">Disconnected</span>
            )}
          </Figure>
          <Figure label="Host">{config.host}</Figure>
          <Figure label="Port">{config.port}</Figure>
        </div>
        <div className="flex items-center gap-2 text-[13px] text-ink-2">
          <span
            aria-hidden
            className={cn("h-2 w-2 rounded-full", state === "checking" ? "animate-pulse bg-ink-4" : state === "connected" ? "animate-pulse bg-green-500" : "bg-red-500")}
          />
          <span data-browser-status>
            {state === "checking" ? "检测中…" : status?.connected ? `已连接 · ${status.browser}` : `未连接 · ${status?.reason ?? ""}`}
          </span>
          <Button size="sm" onClick={() => void check()} disabled={checking}>
            <RefreshCw aria-hidden size={12} className={cn(checking && "animate-spin")} /> 检测
          </Button>
        </div>
        <section className="flex flex-col gap-3 rounded-lg border border-border bg-bg-elev p-4">
          <label className="flex items-center gap-3 text-[13px] text-ink-2">
            <Switch checked={config.enabled} disabled={saving} onCheckedChange={(enabled) => void save({ ...config, enabled })} aria-label="启用浏览器工具" />
            启用浏览器工具
          </label>
          <div className="flex gap-3">
            <label className="flex-1 text-[12px] text-ink-3">
              Host
              <input
                aria-label="Host"
                disabled={saving}
                value={config.host}
                onChange={(event) => setConfig({ ...config, host: event.target.value })}
                onBlur={() => void save(config)}
                placeholder="如 127.0.0.1"
                className={cn(INPUT, "mt-1 font-mono")}
              />
            </label>
            <label className="w-40 text-[12px] text-ink-3">
              Port
              <input
                aria-label="Port"
                type="number"
                disabled={saving}
                value={config.port}
                onChange={(event) => setConfig({ ...config, port: Number(event.target.value) })}
                onBlur={() => void save(config)}
                placeholder="9222"
                className={cn(INPUT, "mt-1 font-mono")}
              />
            </label>
          </div>
        </section>
        <section className="flex flex-col gap-3">
          <div className="flex gap-2">
            <Button variant="primary" disabled={launching !== ""} onClick={() => void launch(false)}>
              {launching === "launch" ? "正在启动…" : "启动 Agent Chrome"}
            </Button>
            <Button disabled={launching !== ""} onClick={() => void launch(true)}>
              {launching === "sync" ? "同步中…" : "重新同步登录态并启动"}
            </Button>
          </div>
          <ul className="text-[12px] text-ink-3">
            <li>
              · <b>启动 Agent Chrome</b>：使用上次同步的 Profile 启动（已有登录态时首选）
            </li>
            <li>
              · <b>重新同步登录态</b>：从当前系统 Chrome 拷贝最新 Cookie，适合重新登录账号后使用
            </li>
            <li>· Agent Chrome 与系统 Chrome 独立运行，互不影响</li>
          </ul>
          {message && (
            <p data-browser-message className={cn("text-[12px]", message.includes("失败") ? "text-red-600" : "text-ink-3")}>
              {message}
            </p>
          )}
        </section>
      </div>
    </div>
  );
}
