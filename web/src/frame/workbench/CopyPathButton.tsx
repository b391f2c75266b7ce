// The button that puts a path on the clipboard, on the tree's root line and on each entry's.

import { Check, Copy } from "lucide-react";
import { cn } from "../../shared/cn";

export interface CopyPathButtonProps {
  path: string;
  name: string;
  copied: boolean;
  onCopy(path: string): void;
  withText: boolean;
  /** Drawn only while its row is hovered or holds the focus (and while it confirms a copy). */
  revealOnRow?: boolean;
}

export function CopyPathButton({ path, name, copied, onCopy, withText, revealOnRow = false }: CopyPathButtonProps) {
  return (
    <button
      type="button"
      title="复制路径"
      aria-label={`复制 ${name} 的路径`}
      className={cn(
        "ml-auto shrink-0 items-center gap-1 rounded-xs px-1 text-[11px] text-ink-4 hover:bg-bg-hover hover:text-ink-2",
        revealOnRow ? "hidden group-focus-within/row:flex group-hover/row:flex data-[copied]:flex" : "flex",
      )}
      data-copied={copied || undefined}
      onClick={(event) => {
        event.stopPropagation();
        onCopy(path);
      }}
    >
      {copied ? <Check size={12} aria-hidden /> : <Copy size={12} aria-hidden />}
      {copied && withText && "已复制"}
    </button>
  );
}
