import { cn } from "../../shared/cn";
import { switchToArticles, switchToChat, switchToWork, type SidebarMode } from "./sidebarActions";

const SEGMENTS: ReadonlyArray<{ mode: SidebarMode; label: string; select: () => void }> = [
  { mode: "chat", label: "聊天", select: switchToChat },
  { mode: "work", label: "工作", select: switchToWork },
  { mode: "wechat", label: "写作", select: switchToArticles },
];

/** Three equal segments; the current mode's is raised. */
export function ModeSwitch({ mode }: { mode: SidebarMode }) {
  return (
    <div role="tablist" aria-label="模式" className="mx-3 grid grid-cols-3 gap-0.5 rounded-md bg-bg-hover p-0.5">
      {SEGMENTS.map((segment) => (
        <button
          key={segment.mode}
          type="button"
          role="tab"
          aria-selected={segment.mode === mode}
          onClick={segment.select}
          className={cn(
            "ui-interactive h-7 rounded-sm text-[12.5px] font-medium",
            segment.mode === mode ? "bg-bg-elev text-ink shadow-sm" : "text-ink-3 hover:text-ink",
          )}
        >
          {segment.label}
        </button>
      ))}
    </div>
  );
}
