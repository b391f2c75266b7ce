import { Send, Webhook } from "lucide-react";
import { ChannelMark } from "../../shared/ChannelMark";


/** The type's logo at `size` pixels; an unknown type shows the custom one. */
export function WebhookTypeIcon({ type, size }: { type: string; size: number }) {
  if (type === "dingtalk" || type === "wecom" || type === "feishu") return <ChannelMark type={type} size={size} />;
  if (type === "telegram") {
    return (
      <span data-webhook-icon="telegram" className="inline-flex shrink-0 items-center justify-center rounded-md bg-[#26A5E4] text-white" style={{ width: size, height: size }}>
        <Send aria-hidden size={Math.round(size * 0.55)} />
      </span>
    );
  }
  return (
    <span data-webhook-icon="custom" className="inline-flex shrink-0 items-center justify-center rounded-md border border-border text-ink-3" style={{ width: size, height: size }}>
      <Webhook aria-hidden size={Math.round(size * 0.55)} />
    </span>
  );
}

