// What a column resizer drag does at a pointer position.

export type ResizerSide = "left" | "right";

/** How far below the minimum a drag may go before it collapses the column. */
export const COLLAPSE_MARGIN = 60;

export interface DragStart {
  side: ResizerSide;
  startX: number;
  startWidth: number;
  min: number;
  max: number;
  collapsible: boolean;
}

export type DragResult = { kind: "collapse" } | { kind: "width"; width: number };

export function dragResult(drag: DragStart, x: number): DragResult {
  const moved = x - drag.startX;
  const width = drag.startWidth + (drag.side === "left" ? moved : -moved);
  if (drag.collapsible && width < drag.min - COLLAPSE_MARGIN) return { kind: "collapse" };
  return { kind: "width", width: Math.min(drag.max, Math.max(drag.min, width)) };
}
