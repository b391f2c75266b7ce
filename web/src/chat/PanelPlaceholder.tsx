import { X } from "lucide-react";

/** Stands where a side panel of its own will be. */
export function PanelPlaceholder({ title, onClose }: { title: string; onClose(): void }) {
  return (
    <aside aria-label={title} className="flex w-72 shrink-0 flex-col border-l border-border-hairline bg-bg-sunk">
      <div className="flex h-11 items-center justify-between px-3 text-[13px] font-medium text-ink-2">
        {title}
        <button type="button" aria-label="关闭" className="rounded-xs p-1 text-ink-4 hover:bg-bg-hover" onClick={onClose}>
          <X size={14} />
        </button>
      </div>
      <p className="px-3 text-[12.5px] text-ink-4">即将推出</p>
    </aside>
  );
}
