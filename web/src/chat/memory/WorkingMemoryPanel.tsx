// The working memory of the open conversation: a plain-text editor with its
// character count, revert and save.

import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import type { MemoryDialogState } from "./useMemoryDialog";

export const WORKING_MEMORY_LIMIT = 4_000;
const WARNING_SHARE = 0.9;

const PLACEHOLDER = [
  "在此编辑当前会话的工作记忆…",
  "",
  "例如：",
  "【用户已提供】",
  "- …",
  "【进展与结论】",
  "- …",
  "【待解决/下一步】",
  "- …",
].join("\n");

export function WorkingMemoryPanel({ state, threadId }: { state: MemoryDialogState; threadId: string | null }) {
  if (threadId === null) {
    return <p className="flex flex-1 items-center justify-center p-6 text-[12.5px] text-ink-4">请先选择或创建一个会话，再编辑工作记忆。</p>;
  }
  const length = state.edited.length;
  const warning = length > WORKING_MEMORY_LIMIT * WARNING_SHARE;
  return (
    <div className="flex min-h-0 flex-1 flex-col gap-2 p-4">
      <div className="flex items-center gap-2">
        <h3 className="text-[13px] font-semibold text-ink">L1 · 工作记忆</h3>
        {state.unsaved && <span className="text-[11.5px] text-warn">未保存</span>}
        {!state.unsaved && state.savedMark && <span className="text-[11.5px] text-ok">已保存</span>}
      </div>
      <p className="text-[11.5px] text-ink-4">当前会话的短期上下文快照，可直接编辑。⌘/Ctrl + S 保存。</p>
      <textarea
        data-memory-focus="l1"
        aria-label="工作记忆"
        placeholder={PLACEHOLDER}
        spellCheck={false}
        className="min-h-[220px] flex-1 resize-none rounded-md border border-border bg-bg-elev p-2.5 font-mono text-[12.5px] text-ink placeholder:text-ink-5 focus:border-accent focus:outline-none"
        value={state.edited}
        onChange={(e) => state.setEdited(e.target.value)}
      />
      <div className="flex items-center gap-2">
        <span data-memory-counter={warning ? "warning" : "normal"} className={cn("text-[11.5px] tabular-nums", warning ? "text-warn" : "text-ink-4")}>
          {`${length.toLocaleString("en-US")} / ${WORKING_MEMORY_LIMIT.toLocaleString("en-US")}`}
        </span>
        <Button size="sm" variant="ghost" className="ml-auto" disabled={!state.unsaved || state.saving} onClick={state.revert}>
          还原
        </Button>
        <Button size="sm" variant="primary" disabled={!state.unsaved || state.saving} onClick={() => void state.saveWorking()}>
          {state.saving ? "保存中" : "保存"}
        </Button>
      </div>
    </div>
  );
}
