import { Copy, Minus, Square, X } from "lucide-react";
import { useEffect, useState, type ReactNode } from "react";
import { isInShell, usesWindowsChrome } from "../shell/platform";
import { cn } from "../shared/cn";
import { listen, ShellEvents } from "../shell/event";
import { shellWindow } from "../shell/window";

export interface WindowControlsProps {
  /** Distance from the window's right edge, in px, before the 6 px margin. */
  offset?: number;
}

function runInShell(operation: () => Promise<unknown>): void {
  if (!isInShell()) return;
  operation().catch(() => undefined);
}

/** Follows whether the window is maximised (inside the shell). */
function useMaximized(): boolean {
  const [maximized, setMaximized] = useState(false);
  useEffect(() => {
    if (!isInShell()) return;
    let active = true;
    const ask = () => {
      shellWindow.isMaximized().then(
        (value) => active && setMaximized(value),
        () => undefined,
      );
    };
    ask();
    const unlisten = listen(ShellEvents.resized, ask).catch(() => null);
    return () => {
      active = false;
      void unlisten.then((stop) => stop?.().catch(() => undefined));
    };
  }, []);
  return maximized;
}

interface ControlButtonProps {
  title: string;
  onClick: () => void;
  danger?: boolean;
  children: ReactNode;
}

function ControlButton({ title, onClick, danger = false, children }: ControlButtonProps) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      onClick={onClick}
      className={cn(
        "ui-interactive flex h-6 w-[26px] items-center justify-center rounded-xs text-ink-3",
        danger ? "hover:bg-[#e81123] hover:text-white" : "hover:bg-bg-hover hover:text-ink",
      )}
    >
      {children}
    </button>
  );
}

function Controls({ offset }: { offset: number }) {
  const maximized = useMaximized();
  return (
    <div
      className="fixed top-[10px] z-[60] flex gap-[2px]"
      style={{ right: offset + 6 }}
      data-window-controls
    >
      <ControlButton title="最小化" onClick={() => runInShell(() => shellWindow.minimize())}>
        <Minus aria-hidden size={14} />
      </ControlButton>
      <ControlButton
        title={maximized ? "还原" : "最大化"}
        onClick={() => runInShell(() => shellWindow.toggleMaximize())}
      >
        {maximized ? <Copy aria-hidden size={12} /> : <Square aria-hidden size={11} />}
      </ControlButton>
      <ControlButton title="关闭" danger onClick={() => runInShell(() => shellWindow.close())}>
        <X aria-hidden size={14} />
      </ControlButton>
    </div>
  );
}

/** The window's own minimise, maximise and close buttons of the Windows layout. */
export function WindowControls({ offset = 0 }: WindowControlsProps) {
  if (!usesWindowsChrome()) return null;
  return <Controls offset={offset} />;
}
