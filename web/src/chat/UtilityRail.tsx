import { Brain, FolderTree, ListChecks, Package, SquareTerminal, type LucideIcon } from "lucide-react";
import { cn } from "../shared/cn";

export type RailPanel = "memory" | "trace" | "artifacts";

export interface UtilityRailProps {
  hasThread: boolean;
  treeOpen: boolean;
  openPanel: RailPanel | null;
  terminalOpen: boolean;
  onToggleTree(): void;
  onOpenPanel(panel: RailPanel): void;
  onToggleTerminal(): void;
}

function RailButton({ label, icon: Icon, active, onClick }: { label: string; icon: LucideIcon; active: boolean; onClick(): void }) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      aria-pressed={active}
      className={cn("flex h-8 w-8 items-center justify-center rounded-md text-ink-4 hover:bg-bg-hover hover:text-ink-2", active && "bg-bg-active text-ink")}
      onClick={onClick}
    >
      <Icon size={16} />
    </button>
  );
}

/** The column of tools beside the transcript. */
export function UtilityRail(props: UtilityRailProps) {
  return (
    <nav aria-label="对话工具" data-utility-rail="" data-dismiss-ignore="" className="flex w-11 shrink-0 flex-col items-center gap-1 border-l border-border-hairline py-2">
      {props.hasThread && <RailButton label="打开文件目录树 (⌘/Ctrl+B)" icon={FolderTree} active={props.treeOpen} onClick={props.onToggleTree} />}
      <RailButton label="记忆" icon={Brain} active={props.openPanel === "memory"} onClick={() => props.onOpenPanel("memory")} />
      <RailButton label="终端 (Cmd/Ctrl+`)" icon={SquareTerminal} active={props.terminalOpen} onClick={props.onToggleTerminal} />
      {props.hasThread && <RailButton label="本会话任务过程" icon={ListChecks} active={props.openPanel === "trace"} onClick={() => props.onOpenPanel("trace")} />}
      {props.hasThread && <RailButton label="本会话产物" icon={Package} active={props.openPanel === "artifacts"} onClick={() => props.onOpenPanel("artifacts")} />}
    </nav>
  );
}
