// Small pieces of the infographic views: icon buttons, camera buttons, notices, the loading text.

import { AlertCircle, Maximize, ZoomIn, ZoomOut, type LucideIcon } from "lucide-react";
import { cn } from "../../shared/cn";

export interface IconButtonProps {
  icon: LucideIcon;
  /** The tooltip. */
  title: string;
  /** The hidden accessible label; the tooltip when absent. */
  label?: string;
  onClick: () => void;
  disabled?: boolean;
}

export function IconButton({ icon: Icon, title, label, onClick, disabled = false }: IconButtonProps) {
  return (
    <button
      type="button"
      title={title}
      disabled={disabled}
      onClick={onClick}
      className="inline-flex h-7 min-w-7 items-center justify-center gap-1 rounded-sm px-1.5 text-[12px] text-ink-3 transition-colors hover:bg-bg-hover hover:text-ink disabled:pointer-events-none disabled:opacity-40"
    >
      <Icon className="h-3.5 w-3.5" aria-hidden />
      <span className="sr-only">{label ?? title}</span>
    </button>
  );
}

export const Separator = () => <span aria-hidden className="mx-0.5 h-4 w-px bg-border" />;

export function CameraButtons({ enabled, move }: { enabled: boolean; move: (action: "in" | "out" | "reset") => void }) {
  return (
    <>
      <IconButton icon={ZoomOut} title="缩小（Ctrl/⌘ + 滚轮）" disabled={!enabled} onClick={() => move("out")} />
      <IconButton icon={ZoomIn} title="放大（Ctrl/⌘ + 滚轮）" disabled={!enabled} onClick={() => move("in")} />
      <IconButton icon={Maximize} title="适应窗口" disabled={!enabled} onClick={() => move("reset")} />
    </>
  );
}

/** The error (error colours) or else the warning (muted) above the canvas. */
export function ViewNotice({ error, warning }: { error: string; warning: string }) {
  const text = error || warning;
  if (!text) return null;
  return (
    <div
      role={error ? "alert" : "status"}
      className={cn(
        "mb-2 flex items-start gap-2 rounded-md border px-3 py-2 text-[12.5px]",
        error ? "border-err/40 bg-err/10 text-err" : "border-border bg-bg-sunk text-ink-3",
      )}
    >
      <AlertCircle className="mt-0.5 h-3.5 w-3.5 shrink-0" aria-hidden />
      <span className="min-w-0 break-words">{text}</span>
    </div>
  );
}

export function LoadingText({ text }: { text: string }) {
  return (
    <div className="absolute inset-0 flex items-center justify-center text-[12.5px] text-ink-4">
      <span className="animate-pulse">{text}</span>
    </div>
  );
}
