// The memory dialog of the chat view: long-term memories, the working memory of
// the open conversation and its task list.

import { useRef, type KeyboardEvent } from "react";
import { Dialog, DialogContent, DialogHeader } from "../../shared/Dialog";
import { LongTermPanel } from "./LongTermPanel";
import { MemoryTabs, panelId, tabId } from "./MemoryTabs";
import { TodoPanel } from "./TodoPanel";
import { NARROW_WIDTH, useMemoryDialog } from "./useMemoryDialog";
import { useNarrowWindow } from "./useNarrowWindow";
import { WorkingMemoryPanel } from "./WorkingMemoryPanel";

const FOCUS_DELAY_MS = 50;

export interface MemoryDialogProps {
  open: boolean;
  threadId: string | null;
  onClose(): void;
}

export default function MemoryDialog({ open, threadId, onClose }: MemoryDialogProps) {
  const state = useMemoryDialog(open, threadId);
  const narrow = useNarrowWindow(NARROW_WIDTH);
  const content = useRef<HTMLDivElement>(null);
  const keepOpen = state.tab === "l1" && state.unsaved;

  const focusField = () => {
    window.setTimeout(() => content.current?.querySelector<HTMLElement>("[data-memory-focus]")?.focus(), FOCUS_DELAY_MS);
  };
  const saveShortcut = (event: KeyboardEvent) => {
    if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== "s") return;
    event.preventDefault();
    if (state.tab === "l1" && state.unsaved && threadId !== null && !state.saving) void state.saveWorking();
  };
  const refuseWhileUnsaved = (event: Event) => {
    if (keepOpen) event.preventDefault();
  };

  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogContent
        ref={content}
        aria-describedby={undefined}
        className="h-[min(640px,calc(100vh-2rem))] max-w-3xl"
        onOpenAutoFocus={(event) => {
          event.preventDefault();
          focusField();
        }}
        onEscapeKeyDown={refuseWhileUnsaved}
        onPointerDownOutside={refuseWhileUnsaved}
        onKeyDown={saveShortcut}
      >
        <DialogHeader title="记忆" />
        <MemoryTabs active={state.tab} onChange={state.setTab} />
        <div role="tabpanel" id={panelId(state.tab)} aria-labelledby={tabId(state.tab)} className="flex min-h-0 flex-1 flex-col">
          {state.tab === "l2" && <LongTermPanel state={state} narrow={narrow} />}
          {state.tab === "l1" && <WorkingMemoryPanel state={state} threadId={threadId} />}
          {state.tab === "todos" && <TodoPanel todos={state.overview?.todos ?? null} />}
          {state.error && (
            <p role="alert" className="shrink-0 px-4 pb-3 text-[12px] text-err">
              {state.error}
            </p>
          )}
        </div>
      </DialogContent>
    </Dialog>
  );
}
