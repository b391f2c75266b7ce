import { forwardRef, useState } from "react";
import { Button } from "../../shared/Button";
import { isSubmitChord } from "../dialogKeys";

export interface FollowUpEditorProps {
  finished: boolean;
  resumable: boolean;
  busy: boolean;
  onSend: (text: string, resume: boolean) => void;
}

const NEW_SESSION_CONFIRM = "新会话不会携带此前动态的对话上下文，确认从当前需求和文件状态重新开始？";

/** Further instructions after a run: continue its conversation, or start a new one. */
export const FollowUpEditor = forwardRef<HTMLTextAreaElement, FollowUpEditorProps>(function FollowUpEditor(
  { finished, resumable, busy, onSend },
  ref,
) {
  const [draft, setDraft] = useState("");
  const text = draft.trim();
  const send = (resume: boolean) => {
    if (text === "" || busy) return;
    if (!resume && resumable && !window.confirm(NEW_SESSION_CONFIRM)) return;
    setDraft("");
    onSend(text, resume);
  };
  return (
    <section className="flex flex-col gap-2 rounded-md border border-border p-3" data-follow-up>
      <h2 className="text-[13px] font-semibold text-ink">{finished ? "继续修改" : "补充要求并继续"}</h2>
      <p className="text-[12px] text-ink-3">
        {resumable
          ? "描述还需要完成或调整的内容，系统会沿用最近一次执行上下文。"
          : "描述还需要完成或调整的内容，系统会结合原始需求和当前文件继续执行。"}
      </p>
      <textarea
        ref={ref}
        aria-label="补充要求"
        rows={3}
        value={draft}
        placeholder="例如：继续完成未做完的页面；修复导航交互，并检查移动端效果…"
        onChange={(event) => setDraft(event.target.value)}
        onKeyDown={(event) => {
          if (isSubmitChord(event)) {
            event.preventDefault();
            send(true);
          }
        }}
        className="w-full resize-none rounded-md border border-border bg-bg-elev px-3 py-2 text-[13px] text-ink outline-none placeholder:text-ink-4 focus:border-accent"
      />
      <div className="flex items-center gap-2">
        <span className="text-[11px] text-ink-4">Ctrl / ⌘ Enter 发送</span>
        <span className="flex-1" />
        {resumable && (
          <Button size="sm" variant="ghost" title="不携带此前动态的对话上下文" disabled={text === "" || busy} onClick={() => send(false)}>
            新会话
          </Button>
        )}
        <Button size="sm" variant="primary" disabled={text === "" || busy} onClick={() => send(true)}>
          发送修改
        </Button>
      </div>
    </section>
  );
});
