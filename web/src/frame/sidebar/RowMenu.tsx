import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import { MoreHorizontal } from "lucide-react";
import { cn } from "../../shared/cn";

export interface RowMenuProps {
  onRename: () => void;
  onFork: () => void;
  onCopyId: () => void;
  onDelete: () => void;
}

const ITEM =
  "flex h-8 cursor-default select-none items-center rounded-sm px-2.5 text-[13px] outline-none data-[highlighted]:bg-bg-hover";

/** The "更多" menu of a conversation row. */
export function RowMenu({ onRename, onFork, onCopyId, onDelete }: RowMenuProps) {
  return (
    <DropdownMenu.Root modal={false}>
      <DropdownMenu.Trigger asChild>
        <button
          type="button"
          title="更多"
          aria-label="更多"
          onClick={(event) => event.stopPropagation()}
          className="ui-interactive flex h-6 w-6 shrink-0 items-center justify-center rounded-xs text-ink-4 opacity-0 hover:bg-bg-active hover:text-ink group-hover:opacity-100 data-[state=open]:opacity-100"
        >
          <MoreHorizontal aria-hidden size={14} />
        </button>
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          align="start"
          sideOffset={4}
          onClick={(event) => event.stopPropagation()}
          className="z-[70] min-w-[148px] rounded-md border border-border bg-bg-modal p-1 text-ink shadow-md"
        >
          <DropdownMenu.Item className={ITEM} onSelect={onRename}>
            重命名
          </DropdownMenu.Item>
          <DropdownMenu.Item className={ITEM} onSelect={onFork}>
            派生子会话
          </DropdownMenu.Item>
          <DropdownMenu.Item className={ITEM} onSelect={onCopyId}>
            复制会话 ID
          </DropdownMenu.Item>
          <DropdownMenu.Separator className="my-1 h-px bg-border-hairline" />
          <DropdownMenu.Item className={cn(ITEM, "text-err")} onSelect={onDelete}>
            删除会话
          </DropdownMenu.Item>
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
