import { useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import { Switch } from "../../shared/Switch";
import { errorMessage } from "../errorText";
import { FieldLabel, INPUT } from "../fieldStyles";
import { formProblem, parseImport, serverForm, serverSettings, type McpServer, type ServerForm, type Transport } from "./mcpModel";

type Tab = "import" | "manual";

const TRANSPORTS: ReadonlyArray<{ value: Transport; label: string }> = [
  { value: "stdio", label: "stdio（本地）" },
  { value: "sse", label: "SSE（兼容旧版）" },
  { value: "streamable_http", label: "Streamable HTTP" },
];

const IMPORT_PLACEHOLDER = `{
  "mcpServers": {
    "filesystem": {
      "command": "npx",
      "args": ["-y", "@modelcontextprotocol/server-filesystem", "/path"],
      "env": {}
    }
  }
}`;

const AREA = `${INPUT} h-auto py-1.5 font-mono`;

function SwitchRow({ label, note, checked, onChange }: { label: string; note: string; checked: boolean; onChange: (value: boolean) => void }) {
  return (
    <div className="flex items-start gap-3">
      <Switch checked={checked} onCheckedChange={onChange} aria-label={label} />
      <div>
        <div className="text-[13px] text-ink-2">{label}</div>
        <div className="text-[11px] text-ink-4">{note}</div>
      </div>
    </div>
  );
}

export interface McpEditorProps {
  server: McpServer | null;
  onClose: () => void;
  /** Saved or imported: the notice to show; the list reloads. */
  onDone: (notice: string) => void;
}

/** Adding a server by hand or from a pasted configuration, or changing one. */
export function McpEditor({ server, onClose, onDone }: McpEditorProps) {
  const [tab, setTab] = useState<Tab>(server ? "manual" : "import");
  const [form, setForm] = useState<ServerForm>(() => serverForm(server));
  const [pasted, setPasted] = useState("");
  const [trustImport, setTrustImport] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const set = (change: Partial<ServerForm>) => setForm((before) => ({ ...before, ...change }));

  const run = async (action: () => Promise<string>) => {
    setBusy(true);
    setError("");
    try {
      onDone(await action());
    } catch (failure) {
      setError(errorMessage(failure));
      setBusy(false);
    }
  };
  const importAll = () => {
    const config = parseImport(pasted);
    if (typeof config === "string") return setError(config);
    void run(async () => {
      const items = await apiClient.mcp.importConfig(config, trustImport);
      return `已导入 ${Array.isArray(items) ? items.length : 0} 个 MCP server`;
    });
  };
  const save = () => {
    const problem = formProblem(form);
    if (problem) return setError(problem);
    void run(async () => {
      if (server) {
        await apiClient.mcp.update(server.id, serverSettings(form, server.enabled === true));
        return "MCP server 已更新";
      }
      await apiClient.mcp.create(serverSettings(form, true));
      return "MCP server 已添加";
    });
  };

  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-mcp-editor className="max-h-[90vh] max-w-xl">
        <DialogHeader title={server ? "编辑 MCP Server" : "添加 MCP Server"} description="兼容 Claude Desktop 与 Cursor 配置；保存后 Agent 可使用工具、资源和提示词。" />
        {!server && (
          <div role="tablist" className="flex shrink-0 gap-1 border-b border-border-hairline px-5">
            {(["import", "manual"] as const).map((value) => (
              <button
                key={value}
                type="button"
                role="tab"
                aria-selected={tab === value}
                onClick={() => (setTab(value), setError(""))}
                className={cn("-mb-px h-9 border-b-2 px-3 text-[13px]", tab === value ? "border-accent text-ink" : "border-transparent text-ink-3")}
              >
                {value === "import" ? "快速导入" : "手动配置"}
              </button>
            ))}
          </div>
        )}
        <div className="flex flex-col gap-3 overflow-y-auto px-5 py-4">
          {tab === "import" ? (
            <>
              <label>
                <FieldLabel>粘贴 Claude Desktop / Cursor MCP 配置</FieldLabel>
                <textarea rows={10} value={pasted} onChange={(event) => setPasted(event.target.value)} placeholder={IMPORT_PLACEHOLDER} className={AREA} />
              </label>
              <p className="text-[11px] text-ink-4">支持 {"{ mcpServers: {…} }"}、单个 server 配置或 {"{ 名称: 配置 }"}；多个 server 会一次导入。</p>
              <SwitchRow label="导入后信任" note="仅对可信来源开启；否则工具调用仍会要求确认" checked={trustImport} onChange={setTrustImport} />
            </>
          ) : (
            <>
              <label>
                <FieldLabel>名称</FieldLabel>
                <input value={form.name} onChange={(event) => set({ name: event.target.value })} placeholder="例如：filesystem" className={INPUT} />
              </label>
              <div>
                <FieldLabel>传输方式</FieldLabel>
                <div role="radiogroup" aria-label="传输方式" className="flex gap-1">
                  {TRANSPORTS.map((transport) => (
                    <button
                      key={transport.value}
                      type="button"
                      role="radio"
                      aria-checked={form.transport === transport.value}
                      onClick={() => set({ transport: transport.value })}
                      className={cn("h-7 rounded-md border px-2.5 text-[12px]", form.transport === transport.value ? "border-accent bg-accent-soft text-accent-ink" : "border-border text-ink-3")}
                    >
                      {transport.label}
                    </button>
                  ))}
                </div>
              </div>
              {form.transport === "stdio" ? (
                <>
                  <label>
                    <FieldLabel>命令</FieldLabel>
                    <input value={form.command} onChange={(event) => set({ command: event.target.value })} placeholder="例如：npx" className={`${INPUT} font-mono`} />
                  </label>
                  <label>
                    <FieldLabel>参数（每行一个）</FieldLabel>
                    <textarea rows={3} value={form.args} onChange={(event) => set({ args: event.target.value })} placeholder={"-y\n@modelcontextprotocol/server-filesystem\n/path/to/dir"} className={AREA} />
                  </label>
                  <label>
                    <FieldLabel>环境变量（KEY=VALUE，每行一个，可选）</FieldLabel>
                    <textarea rows={2} value={form.env} onChange={(event) => set({ env: event.target.value })} placeholder="API_KEY=..." className={AREA} />
                  </label>
                </>
              ) : (
                <>
                  <label>
                    <FieldLabel>端点 URL</FieldLabel>
                    <input value={form.url} onChange={(event) => set({ url: event.target.value })} placeholder={form.transport === "sse" ? "https://example.com/sse" : "https://example.com/mcp"} className={`${INPUT} font-mono`} />
                  </label>
                  <label>
                    <FieldLabel>请求头（KEY=VALUE，每行一个，可选）</FieldLabel>
                    <textarea rows={2} value={form.headers} onChange={(event) => set({ headers: event.target.value })} placeholder="Authorization=Bearer ..." className={AREA} />
                  </label>
                  <SwitchRow label="校验 TLS 证书" note="默认开启。仅连接受控的本地测试服务时关闭" checked={form.verifyTls} onChange={(verifyTls) => set({ verifyTls })} />
                  {!form.verifyTls && <p className="text-[12px] text-red-600">TLS 校验已关闭，连接可能被中间人劫持。</p>}
                </>
              )}
              <SwitchRow label="信任此 server" note="信任后其工具调用不再逐次确认（仅对可信来源开启）" checked={form.trusted} onChange={(trusted) => set({ trusted })} />
            </>
          )}
          {error && (
            <div role="alert" className="rounded-md border border-red-300 bg-red-50 px-3 py-2 text-[12px] text-red-700 dark:border-red-900 dark:bg-red-950/40 dark:text-red-300">
              {error}
            </div>
          )}
        </div>
        <DialogFooter>
          <Button onClick={onClose} disabled={busy && tab === "manual"}>
            取消
          </Button>
          {tab === "import" ? (
            <Button variant="primary" disabled={busy || !pasted.trim()} onClick={importAll}>
              {busy ? "正在导入..." : "一次导入全部 Server"}
            </Button>
          ) : (
            <Button variant="primary" disabled={busy} onClick={save}>
              {busy ? "正在保存..." : "保存"}
            </Button>
          )}
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
