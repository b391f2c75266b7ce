import { Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import { Select } from "../../shared/Select";
import { errorText } from "../errorText";
import { FieldLabel, INPUT } from "../fieldStyles";
import { isRecord } from "../recordFields";
import { headerMap, telegramToken, telegramUrl, TYPE_ORDER, TYPES, typeLabel, type HeaderRow, type Preset } from "./webhookModel";
import { WebhookTypeIcon } from "./WebhookTypeIcon";

const TEMPLATE_PLACEHOLDER = '{\n  "text": "【{{task_name}}】{{status}}\\n{{summary}}"\n}';
const TYPE_OPTIONS = TYPE_ORDER.map((type) => ({ value: type, label: TYPES[type].label }));

function Hint({ children }: { children: React.ReactNode }) {
  return <p className="mt-1 text-[11px] text-ink-4">{children}</p>;
}

export interface WebhookEditorProps {
  preset: Preset | null;
  onClose: () => void;
  onSaved: () => void;
}

/** A preset's fields, a test send through the server, and saving. */
export function WebhookEditor({ preset, onClose, onSaved }: WebhookEditorProps) {
  const [name, setName] = useState(preset?.name ?? "");
  const [type, setType] = useState(preset?.type ?? "custom");
  const [url, setUrl] = useState(preset?.url ?? "");
  const [secret, setSecret] = useState(preset?.secret ?? "");
  const [token, setToken] = useState(preset?.type === "telegram" ? telegramToken(preset.url) : "");
  const [rows, setRows] = useState<HeaderRow[]>(() => Object.entries(preset?.headers ?? {}).map(([key, value]) => ({ name: key, value })));
  const [template, setTemplate] = useState(preset?.body_template ?? "");
  const [saving, setSaving] = useState(false);
  const [testing, setTesting] = useState(false);
  const [result, setResult] = useState("");

  const telegram = type === "telegram";
  const custom = type === "custom";
  const address = telegram ? telegramUrl(token) : url;
  const record = {
    name,
    type,
    url: address,
    secret,
    headers: custom ? headerMap(rows) : {},
    body_template: custom ? template : "",
  };
  const canSave = name.trim() !== "" && (telegram ? token.trim() !== "" && secret.trim() !== "" : url.trim() !== "");
  const canTest = !testing && address !== "" && (!telegram || token.trim() !== "");
  const clearing = <T,>(set: (value: T) => void) => (value: T) => (set(value), setResult(""));

  const test = async () => {
    setTesting(true);
    try {
      const answer = await apiClient.testWebhook({
        webhook_url: record.url,
        webhook_type: record.type,
        webhook_secret: record.secret,
        webhook_headers: record.headers,
        webhook_body_template: record.body_template,
      });
      const ok = isRecord(answer) && answer.ok === true;
      setResult(ok ? "✓ 发送成功" : `✗ ${isRecord(answer) ? String(answer.detail ?? "") : ""}`);
    } catch (failure) {
      setResult(`✗ ${errorText(failure)}`);
    } finally {
      setTesting(false);
    }
  };
  const save = async () => {
    setSaving(true);
    try {
      if (preset) await apiClient.webhooks.update(preset.id, record);
      else await apiClient.webhooks.create(record);
      onSaved();
    } catch (failure) {
      window.alert(`${preset ? "保存" : "创建"}失败：${errorText(failure)}`);
      setSaving(false);
    }
  };
  const setRow = (place: number, change: Partial<HeaderRow>) => setRows(rows.map((row, at) => (at === place ? { ...row, ...change } : row)));

  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-webhook-editor onPointerDownOutside={(event) => event.preventDefault()} className="max-h-[90vh] max-w-[440px]">
        <DialogHeader
          title={
            <span className="flex items-center gap-2">
              <WebhookTypeIcon type={type} size={26} />
              {preset ? "编辑 Webhook" : "新建 Webhook"}
            </span>
          }
          description="配置 Webhook 预设，供定时任务选择使用"
        />
        <div className="flex flex-col gap-3 overflow-y-auto px-5 py-4">
          <label>
            <FieldLabel>名称</FieldLabel>
            <input required value={name} onChange={(event) => setName(event.target.value)} placeholder="如：钉钉监控群" className={INPUT} />
          </label>
          <div>
            <FieldLabel>类型</FieldLabel>
            <Select aria-label="类型" value={type} options={TYPE_OPTIONS} onValueChange={clearing(setType)} placeholder={typeLabel(type)} />
          </div>
          {telegram ? (
            <>
              <label>
                <FieldLabel>Bot Token</FieldLabel>
                <input required value={token} onChange={(event) => clearing(setToken)(event.target.value)} placeholder="123456789:ABCdefGhIJKlmNoPQRstuVWxyz" className={`${INPUT} font-mono`} />
                <Hint>从 @BotFather 获取，格式：123456789:ABCdefGhIJKlmNoPQRstuVWxyz</Hint>
              </label>
              <label>
                <FieldLabel>Chat ID</FieldLabel>
                <input required value={secret} onChange={(event) => setSecret(event.target.value)} placeholder="-1001234567890" className={`${INPUT} font-mono`} />
                <Hint>群组/频道 ID（如 -1001234567890）或 @username；可通过 @userinfobot 获取</Hint>
              </label>
            </>
          ) : (
            <label>
              <FieldLabel>Webhook URL</FieldLabel>
              <input required value={url} onChange={(event) => clearing(setUrl)(event.target.value)} placeholder={TYPES[type as keyof typeof TYPES]?.placeholder ?? "https://"} className={`${INPUT} font-mono`} />
            </label>
          )}
          {(type === "dingtalk" || type === "feishu") && (
            <label>
              <FieldLabel>加签密钥 secret</FieldLabel>
              <input type="password" value={secret} onChange={(event) => setSecret(event.target.value)} placeholder="SEC..." className={`${INPUT} font-mono`} />
              <Hint>启用「加签」安全模式时填写</Hint>
            </label>
          )}
          {custom && (
            <>
              <div>
                <FieldLabel>自定义请求头 Headers</FieldLabel>
                <Hint>如鉴权头 Authorization: Bearer xxx；留空则不带额外头</Hint>
                <div className="mt-2 flex flex-col gap-1.5">
                  {rows.map((row, place) => (
                    <div key={place} data-header-row className="flex gap-1.5">
                      <input aria-label="Header 名" value={row.name} onChange={(event) => setRow(place, { name: event.target.value })} placeholder="Header 名" className={`${INPUT} font-mono`} />
                      <input aria-label="值" value={row.value} onChange={(event) => setRow(place, { value: event.target.value })} placeholder="值" className={`${INPUT} font-mono`} />
                      <Button size="icon" variant="ghost" title="删除" aria-label="删除" onClick={() => setRows(rows.filter((_, at) => at !== place))}>
                        <Trash2 aria-hidden size={13} />
                      </Button>
                    </div>
                  ))}
                  <Button size="sm" variant="ghost" className="self-start" onClick={() => setRows([...rows, { name: "", value: "" }])}>
                    <Plus aria-hidden size={12} /> 添加 Header
                  </Button>
                </div>
              </div>
              <label>
                <FieldLabel>Body 模板</FieldLabel>
                <textarea rows={4} value={template} onChange={(event) => clearing(setTemplate)(event.target.value)} placeholder={TEMPLATE_PLACEHOLDER} className={`${INPUT} h-auto py-1.5 font-mono`} />
                <Hint>{"留空则发送默认结构化 JSON。可用变量：{{task_name}} {{status}} {{summary}} {{detail}} {{time}}"}</Hint>
              </label>
            </>
          )}
          <div className="flex items-center gap-3">
            <Button size="sm" disabled={!canTest} onClick={() => void test()}>
              {testing ? "发送中…" : "测试发送"}
            </Button>
            {result && (
              <span data-test-result className={result.startsWith("✓") ? "text-[12px] text-green-600" : "text-[12px] text-red-600 [overflow-wrap:anywhere]"}>
                {result}
              </span>
            )}
          </div>
        </div>
        <DialogFooter>
          <Button onClick={onClose}>取消</Button>
          <Button variant="primary" disabled={saving || !canSave} onClick={() => void save()}>
            {saving ? "保存中…" : "保存"}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}

