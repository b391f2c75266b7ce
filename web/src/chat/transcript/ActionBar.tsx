import { Check, Copy, CornerDownRight, RotateCcw, Share2 } from "lucide-react";
import { useChatActions } from "../ChatContext";
import { formatMoment } from "../format/displayTime";
import type { AssistantMessage } from "../model/types";
import { useCopied } from "../../shared/useCopied";
import { UsageRing } from "./UsageRing";

const button = "inline-flex h-7 items-center gap-1 rounded-sm px-1.5 text-[12px] text-ink-4 hover:bg-bg-hover hover:text-ink-2 disabled:opacity-40";

export interface ActionBarProps {
  message: AssistantMessage;
  /** The answer's text parts. */
  text: string;
}

/** The actions under a finished answer. */
export function ActionBar({ message, text }: ActionBarProps) {
  const { onRegenerate, canRegenerate, beginShare, setQuote } = useChatActions();
  const [copied, copy] = useCopied(2_000);
  const usage = message.meta?.usage;
  return (
    <div className="mt-1 flex items-center gap-0.5 opacity-0 transition-opacity group-hover/answer:opacity-100 focus-within:opacity-100" data-action-bar="">
      <button type="button" className={button} aria-label="复制回复" onClick={() => copy(text)}>
        {copied ? <Check size={13} /> : <Copy size={13} />}
        {copied ? "已复制" : "复制"}
      </button>
      <button type="button" className={button} disabled={!canRegenerate} onClick={() => onRegenerate(message.id)}>
        <RotateCcw size={13} />
        重新回答
      </button>
      <button type="button" className={button} aria-label="分享消息图片" onClick={() => beginShare(message.id)}>
        <Share2 size={13} />
        分享
      </button>
      <button type="button" className={button} aria-label="引用这条回复继续追问" onClick={() => setQuote({ text, messageId: message.id })}>
        <CornerDownRight size={13} />
        追问
      </button>
      {usage && <UsageRing usage={usage} />}
      <span className="ml-1 text-[11px] text-ink-5">{formatMoment(message.createdAt)}</span>
    </div>
  );
}
