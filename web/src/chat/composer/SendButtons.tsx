import { ArrowUp, ListPlus, Square } from "lucide-react";
import { Button } from "../../shared/Button";

export interface SendButtonsProps {
  isRunning: boolean;
  hasContent: boolean;
  busy: boolean;
  onSend: () => void;
  onCancel: () => void;
}

/** Send, or while a run goes on, queue and stop. */
export function SendButtons({ isRunning, hasContent, busy, onSend, onCancel }: SendButtonsProps) {
  if (isRunning) {
    return (
      <>
        {hasContent && (
          <Button size="sm" variant="outline" aria-label="加入队列，生成结束后发送" disabled={busy} onClick={onSend}>
            <ListPlus aria-hidden size={13} />
            加入队列
          </Button>
        )}
        <Button size="icon" variant="primary" aria-label="停止生成" title="停止生成" onClick={onCancel} className="h-8 w-8 rounded-full">
          <Square aria-hidden size={12} fill="currentColor" />
        </Button>
      </>
    );
  }
  if (busy) {
    return (
      <Button size="sm" variant="primary" disabled aria-label="发送消息" className="rounded-full">
        附件处理中
      </Button>
    );
  }
  return (
    <Button size="icon" variant="primary" aria-label="发送消息" title="发送消息" disabled={!hasContent} onClick={onSend} className="h-8 w-8 rounded-full">
      <ArrowUp aria-hidden size={15} />
    </Button>
  );
}
