// The message box under the transcript: send, queue while an answer runs, stop.

import { ArrowUp, CornerDownRight, Square, X } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { cn } from "../../shared/cn";
import { useChatActions } from "../ChatContext";
import { COMPOSER_PREFILL_EVENT } from "../transcript/StartPage";

export interface ChatComposerProps {
  placeholder: string;
  asking: boolean;
}

export function ChatComposer({ placeholder, asking }: ChatComposerProps) {
  const { onSend, onQueue, onCancel, isRunning, quote, setQuote } = useChatActions();
  const [text, setText] = useState("");
  const field = useRef<HTMLTextAreaElement>(null);

  useEffect(() => {
    const prefill = (event: Event) => {
      const detail = (event as CustomEvent<{ text?: string }>).detail;
      if (typeof detail?.text !== "string") return;
      setText(detail.text);
      field.current?.focus();
    };
    window.addEventListener(COMPOSER_PREFILL_EVENT, prefill);
    return () => window.removeEventListener(COMPOSER_PREFILL_EVENT, prefill);
  }, []);

  const submit = async () => {
    const typed = text;
    if (typed.trim() === "" || asking) return;
    setText("");
    const accepted = isRunning ? onQueue(typed, []) : await onSend(typed, []);
    if (!accepted) setText((now) => (now === "" ? typed : now));
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== "Enter" || event.nativeEvent.isComposing || event.keyCode === 229) return;
    if (event.shiftKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    void submit();
  };

  return (
    <div className="mx-auto w-full max-w-[var(--chat-reading-width)] px-4 pb-4">
      <div className="rounded-xl border border-border bg-bg-elev shadow-sm focus-within:border-border-strong">
        {quote && (
          <div className="flex items-center gap-2 border-b border-border-hairline px-3 py-1.5 text-[12px] text-ink-3" data-quote-bar="">
            <CornerDownRight size={12} className="shrink-0" />
            <span className="min-w-0 flex-1 truncate">{quote.text}</span>
            <button type="button" aria-label="取消引用" className="rounded-xs p-0.5 hover:bg-bg-hover" onClick={() => setQuote(null)}>
              <X size={12} />
            </button>
          </div>
        )}
        <textarea
          ref={field}
          aria-label="消息输入框"
          rows={2}
          value={text}
          disabled={asking}
          placeholder={placeholder}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={onKeyDown}
          className="block max-h-60 min-h-[52px] w-full resize-none bg-transparent px-3.5 pt-3 text-ink outline-none placeholder:text-ink-4 disabled:opacity-60"
          style={{ fontSize: "var(--chat-font-size)" }}
        />
        <div className="flex items-center justify-end gap-2 px-2.5 pb-2.5">
          {isRunning && (
            <button
              type="button"
              aria-label="停止生成"
              title="停止生成"
              className="inline-flex h-8 w-8 items-center justify-center rounded-full bg-ink text-bg-elev hover:opacity-90"
              onClick={onCancel}
            >
              <Square size={12} fill="currentColor" />
            </button>
          )}
          <button
            type="button"
            aria-label={isRunning ? "加入队列" : "发送"}
            title={isRunning ? "加入队列" : "发送"}
            disabled={text.trim() === "" || asking}
            className={cn("inline-flex h-8 w-8 items-center justify-center rounded-full bg-accent text-bg-elev disabled:opacity-40")}
            onClick={() => void submit()}
          >
            <ArrowUp size={15} />
          </button>
        </div>
      </div>
    </div>
  );
}
