import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from "react";
import { dragResult, type DragStart, type ResizerSide } from "./resizeDrag";

export interface ColumnResizerProps {
  side: ResizerSide;
  width: number;
  setWidth: (width: number) => void;
  min?: number;
  max?: number;
  onCollapse?: () => void;
  onDraggingChange?: (dragging: boolean) => void;
  "aria-label"?: string;
}

const RESIZING_CLASS = "is-col-resizing";

function clearSelection(): void {
  window.getSelection()?.removeAllRanges();
}

const preventSelection = (event: Event) => event.preventDefault();

/** The drag handle between two columns; one width computation per animation frame. */
export function ColumnResizer({
  side,
  width,
  setWidth,
  min = 200,
  max = 720,
  onCollapse,
  onDraggingChange,
  "aria-label": ariaLabel,
}: ColumnResizerProps) {
  const [dragging, setDragging] = useState(false);
  const drag = useRef<DragStart | null>(null);
  const pendingX = useRef<number | null>(null);
  const frame = useRef<number | null>(null);
  const callbacks = useRef({ setWidth, onCollapse, onDraggingChange });
  callbacks.current = { setWidth, onCollapse, onDraggingChange };

  function endDrag(): void {
    if (frame.current !== null) cancelAnimationFrame(frame.current);
    frame.current = null;
    pendingX.current = null;
    drag.current = null;
    setDragging(false);
    callbacks.current.onDraggingChange?.(false);
    clearSelection();
  }

  function applyPending(): void {
    frame.current = null;
    const start = drag.current;
    const x = pendingX.current;
    pendingX.current = null;
    if (!start || x === null) return;
    const result = dragResult(start, x);
    if (result.kind === "collapse") {
      endDrag();
      callbacks.current.onCollapse?.();
    } else {
      callbacks.current.setWidth(result.width);
    }
  }

  useEffect(() => {
    if (!dragging) return;
    const root = document.documentElement;
    root.classList.add(RESIZING_CLASS);
    document.addEventListener("selectstart", preventSelection);
    return () => {
      root.classList.remove(RESIZING_CLASS);
      document.removeEventListener("selectstart", preventSelection);
    };
  }, [dragging]);

  function onPointerDown(event: ReactPointerEvent<HTMLDivElement>): void {
    if (event.button !== 0) return;
    event.preventDefault();
    event.stopPropagation();
    event.currentTarget.setPointerCapture(event.pointerId);
    clearSelection();
    drag.current = { side, startX: event.clientX, startWidth: width, min, max, collapsible: onCollapse !== undefined };
    setDragging(true);
    callbacks.current.onDraggingChange?.(true);
  }

  function onPointerMove(event: ReactPointerEvent<HTMLDivElement>): void {
    if (!drag.current) return;
    pendingX.current = event.clientX;
    frame.current ??= requestAnimationFrame(applyPending);
  }

  function onPointerEnd(): void {
    if (!drag.current) return;
    if (frame.current !== null) cancelAnimationFrame(frame.current);
    applyPending();
    if (drag.current) endDrag();
  }

  return (
    <>
      <div
        role="separator"
        aria-orientation="vertical"
        aria-label={ariaLabel}
        data-dragging={dragging || undefined}
        className="group relative z-10 h-full w-1 shrink-0 cursor-col-resize touch-none select-none"
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerEnd}
        onPointerCancel={onPointerEnd}
      >
        <div className="absolute inset-y-0 -left-1 -right-1" />
        <div className="absolute inset-0 transition-colors group-hover:bg-border group-data-[dragging]:bg-border" />
      </div>
      {dragging && <div className="fixed inset-0 z-[100] cursor-col-resize" />}
    </>
  );
}
