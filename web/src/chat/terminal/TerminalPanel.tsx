// The terminal panel at the bottom of the chat view: a tab bar, one terminal per
// tab (all kept mounted, the active one shown), and a height that springs open and
// follows its top edge while dragged.

import { motion, useReducedMotion } from "motion/react";
import { Plus, X } from "lucide-react";
import { useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { dialogOpener, returnFocus } from "../../shared/dialogOpener";
import { useInert } from "../../shared/useInert";
import { cn } from "../../shared/cn";
import { terminalTabStore, useTerminalTabStore } from "../terminalTabStore";
import { TerminalView } from "./TerminalView";
import { useHeightDrag } from "./useHeightDrag";

const HEIGHT_SPRING = { type: "spring", stiffness: 300, damping: 30 } as const;
const INSTANT = { duration: 0 } as const;

interface BarButtonProps {
  label: string;
  /** Out of the keyboard's and assistive technology's way, for the pointer only. */
  hidden?: boolean;
  className?: string;
  onClick(): void;
  children: ReactNode;
}

function BarButton({ label, hidden = false, className, onClick, children }: BarButtonProps) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      aria-hidden={hidden || undefined}
      tabIndex={hidden ? -1 : undefined}
      className={cn("rounded-xs p-1 text-ink-4 hover:bg-bg-hover", className)}
      onClick={onClick}
    >
      {children}
    </button>
  );
}

export default function TerminalPanel({ threadId }: { threadId: string | null }) {
  const isOpen = useTerminalTabStore((s) => s.isOpen);
  const tabs = useTerminalTabStore((s) => s.tabs);
  const activeTabId = useTerminalTabStore((s) => s.activeTabId);
  const height = useTerminalTabStore((s) => s.height);
  const { dragging, onPointerDown } = useHeightDrag(height, terminalTabStore.setHeight);
  const reduceMotion = useReducedMotion();
  // Once the panel has closed, its terminals leave the layout, so that they stop drawing
  // what their shells still print; they draw the screen again when it opens.
  const [laidOut, setLaidOut] = useState(isOpen);
  if (isOpen && !laidOut) setLaidOut(true);
  // Closed, the panel leaves the Tab order; a focus inside goes back to where it was before the
  // panel opened (before the terminal took it), or to the composer.
  const section = useRef<HTMLElement>(null);
  const opener = useRef<HTMLElement | null>(null);
  useLayoutEffect(() => {
    if (isOpen) opener.current = dialogOpener();
    else if (section.current?.contains(document.activeElement)) returnFocus(opener.current);
  }, [isOpen]);
  useInert(section, !isOpen);

  return (
    <motion.section
      ref={section}
      aria-label="终端面板"
      aria-hidden={!isOpen}
      className={cn("relative shrink-0 overflow-hidden bg-bg", isOpen && "border-t border-border-hairline")}
      initial={false}
      animate={{ height: isOpen ? height : 0 }}
      transition={dragging || reduceMotion ? INSTANT : HEIGHT_SPRING}
      onAnimationComplete={() => !isOpen && setLaidOut(false)}
      data-terminal-panel=""
    >
      <div
        role="separator"
        aria-orientation="horizontal"
        aria-label="调整终端高度"
        className="absolute inset-x-0 top-0 z-10 h-1 cursor-row-resize hover:bg-accent-soft"
        onPointerDown={onPointerDown}
      />
      <div className="flex h-full flex-col" style={{ height }}>
        <div className="flex h-9 shrink-0 items-center gap-0.5 border-b border-border-hairline px-2">
          <div role="tablist" aria-label="终端" className="flex h-full min-w-0 items-center gap-0.5">
            {tabs.map((tab) => {
              const active = tab.id === activeTabId;
              return (
                <div
                  key={tab.id}
                  className={cn(
                    "group relative flex h-full items-center gap-1 px-2 text-[12.5px] text-ink-3 hover:text-ink",
                    active && "text-ink after:absolute after:inset-x-1 after:bottom-0 after:h-0.5 after:bg-accent",
                  )}
                >
                  <button
                    type="button"
                    role="tab"
                    aria-selected={active}
                    aria-keyshortcuts="Delete"
                    onClick={() => terminalTabStore.activateTab(tab.id)}
                    onKeyDown={(event) => event.key === "Delete" && terminalTabStore.closeTab(tab.id)}
                  >
                    {tab.title}
                  </button>
                  {/* A tab list holds tabs only: the pointer's close button stays out of it, the keyboard closes a tab with Delete. */}
                  <BarButton label="关闭终端" hidden className={cn("p-0.5", active ? "visible" : "invisible group-hover:visible")} onClick={() => terminalTabStore.closeTab(tab.id)}>
                    <X size={12} />
                  </BarButton>
                </div>
              );
            })}
          </div>
          <BarButton label="新建终端" onClick={() => terminalTabStore.addTab()}>
            <Plus size={14} />
          </BarButton>
          <BarButton label="关闭终端面板" className="ml-auto" onClick={() => terminalTabStore.close()}>
            <X size={14} />
          </BarButton>
        </div>
        <div className="relative min-h-0 flex-1">
          {tabs.map((tab) => (
            <TerminalView key={tab.id} tabId={tab.id} title={tab.title} threadId={threadId} active={laidOut && tab.id === activeTabId} />
          ))}
        </div>
      </div>
    </motion.section>
  );
}
