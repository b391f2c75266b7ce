import { formatMoment } from "../../shared/formatMoment";
import { Button } from "../../shared/Button";
import type { AccountStatus } from "./providerRecords";
import { UsagePanel } from "./UsagePanel";

const EXPLANATIONS: Record<string, string> = {
  codex: "用你的 ChatGPT 账户订阅登录，连接后自动加载可用模型",
  claude: "用你的 Claude 账户订阅登录，连接后自动加载可用模型",
  grok: "用 SuperGrok 或 X Premium+ 账户登录，支持 X Search、Web Search 与生图",
};
const CONNECT_LABELS: Record<string, string> = { codex: "连接 ChatGPT", claude: "连接 Claude", grok: "连接 Grok" };

function statusLine(status: AccountStatus): string {
  let line = status.email || "已授权";
  if (status.plan) line += ` · ${status.plan}`;
  if (status.expires_at) {
    line += ` · 访问令牌有效至 ${formatMoment(status.expires_at * 1000)}`;
    if (status.auto_refresh) line += " · 自动续期";
  }
  return line;
}

export interface AccountSectionProps {
  id: string;
  status: AccountStatus | undefined;
  usage: unknown;
  usageLoading: boolean;
  connecting: boolean;
  disconnecting: boolean;
  onConnect: () => void;
  onDisconnect: () => void;
  onRefreshUsage: () => void;
}

/** The sign-in of an account provider, and its subscription's use once connected. */
export function AccountSection(props: AccountSectionProps) {
  const { id, status } = props;
  return (
    <section>
      <h3 className="mb-2 text-[13px] font-semibold text-ink">账户授权</h3>
      {status?.connected ? (
        <div>
          <div className="flex items-center gap-2 text-[12px] text-ink-2">
            <span data-account-line className="flex-1">{statusLine(status)}</span>
            <Button size="sm" disabled={props.disconnecting} onClick={props.onDisconnect}>
              {props.disconnecting ? "处理中…" : "断开"}
            </Button>
          </div>
          {status.expired && <div className="mt-1 text-[12px] text-red-600">已过期，请重连</div>}
          <UsagePanel provider={id} usage={props.usage} loading={props.usageLoading} onRefresh={props.onRefreshUsage} />
          {id === "grok" && <div className="mt-2 text-[12px] text-ink-3">已启用 X Search、Web Search 与 Grok Imagine 生图</div>}
        </div>
      ) : (
        <div className="flex items-center gap-3">
          <p className="flex-1 text-[12px] text-ink-3">{EXPLANATIONS[id]}</p>
          <Button size="sm" variant="primary" disabled={props.connecting} onClick={props.onConnect}>
            {props.connecting ? "等待浏览器授权…" : CONNECT_LABELS[id] ?? "连接"}
          </Button>
        </div>
      )}
    </section>
  );
}
