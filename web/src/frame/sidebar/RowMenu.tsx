import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import { useRef } from "react";
import { cn } from "../../shared/cn";

/** The row whose menu is open, and where its "更多" button was when the menu opened. */
export interface RowMenuTarget {
  threadId: string;
  anchor: DOMRect;
}

export interface RowMenuProps {
  target: RowMenuTarget | null;
  onClose: () => void;
  /** The focus goes back to the row's "更多" button when the menu closes from inside. */
  returnFocus: (threadId: string) => void;
  onRename: (threadId: string) => void;
  onFork: (threadId: string) => void;
  onCopyId: (threadId: string) => void;
  onDelete: (threadId: string) => void;
}

const ITEM =
  "flex h-8 cursor-default select-none items-center rounded-sm px-2.5 text-[13px] outline-none data-[highlighted]:bg-bg-hover";

/**
 * The one "更多" menu of the conversation list, opened for a row at that row's button: a single
 * menu root serves every row, so rows add no listeners of their own.
 */
export function RowMenu({ target, onClose, returnFocus, onRename, onFork, onCopyId, onDelete }: RowMenuProps) {
  const last = useRef<RowMenuTarget | null>(null);
  /** Set when the menu closes by a press elsewhere or by renaming: the focus then stays where it went. */
  const focusMoved = useRef(false);
  if (target) last.current = target;
  const shown = target ?? last.current;
  const rect = shown?.anchor;

  const choose = (action: (threadId: string) => void, keepsFocus = false) => () => {
    if (!shown) return;
    focusMoved.current = keepsFocus;
    action(shown.threadId);
  };

  return (
    <DropdownMenu.Root
      modal={false}
      open={target !== null}
      onOpenChange={(open) => {
        if (!open) onClose();
      }}
    >
      <DropdownMenu.Trigger asChild>
        <span
          aria-hidden
          tabIndex={-1}
          className="pointer-events-none fixed"
          style={rect ? { left: rect.left, top: rect.top, width: rect.width, height: rect.height } : { display: "none" }}
        />
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          align="start"
          sideOffset={4}
          onPointerDownOutside={(event) => {
            // A press on the open row's own button closes the menu through that button's click.
            const pressed = event.target instanceof Element ? event.target.closest("[data-row-menu]") : null;
            if (pressed && pressed.closest("[data-menu-open]")) event.preventDefault();
            else focusMoved.current = true;
          }}
          onFocusOutside={() => (focusMoved.current = true)}
          onCloseAutoFocus={(event) => {
            event.preventDefault();
            if (!focusMoved.current && shown) returnFocus(shown.threadId);
            focusMoved.current = false;
          }}
          className="z-[70] min-w-[148px] rounded-md border border-border bg-bg-modal p-1 text-ink shadow-md"
        >
          <DropdownMenu.Item className={ITEM} onSelect={choose(onRename, true)}>
            重命名
          </DropdownMenu.Item>
          <DropdownMenu.Item className={ITEM} onSelect={choose(onFork)}>
            派生子会话
          </DropdownMenu.Item>
          <DropdownMenu.Item className={ITEM} onSelect={choose(onCopyId)}>
            复制会话 ID
          </DropdownMenu.Item>
          <DropdownMenu.Separator className="my-1 h-px bg-border-hairline" />
          <DropdownMenu.Item className={cn(ITEM, "text-err")} onSelect={choose(onDelete)}>
            删除会话
          </DropdownMenu.Item>
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
