import { useCallback, useEffect, useRef, useState, type PointerEvent } from "react";

/**
 * Dragging the panel's top edge: up by d px makes it d px taller. While dragging,
 * the whole page shows the row-resize cursor and text cannot be selected.
 */
export function useHeightDrag(height: number, setHeight: (height: number) => void) {
  const [dragging, setDragging] = useState(false);
  const start = useRef({ y: 0, height: 0 });
  const current = useRef(height);
  current.current = height;

  useEffect(() => {
    if (!dragging) return;
    const body = document.body.style;
    const saved = { cursor: body.cursor, userSelect: body.userSelect };
    body.cursor = "row-resize";
    body.userSelect = "none";
    const onMove = (event: globalThis.PointerEvent) => setHeight(start.current.height + start.current.y - event.clientY);
    const onUp = () => setDragging(false);
    window.addEventListener("pointermove", onMove);
    window.addEventListener("pointerup", onUp);
    window.addEventListener("pointercancel", onUp);
    return () => {
      Object.assign(body, saved);
      window.removeEventListener("pointermove", onMove);
      window.removeEventListener("pointerup", onUp);
      window.removeEventListener("pointercancel", onUp);
    };
  }, [dragging, setHeight]);

  const onPointerDown = useCallback((event: PointerEvent<HTMLElement>) => {
    if (event.button !== 0) return;
    event.preventDefault();
    start.current = { y: event.clientY, height: current.current };
    setDragging(true);
  }, []);

  return { dragging, onPointerDown };
}
