// Where a composer popover opens: upwards from its anchor, kept inside the window.

export interface AnchorBox {
  left: number;
  top: number;
}

export interface Placement {
  left: number;
  bottom: number;
  maxHeight: number;
}

const MARGIN = 8;

export function placePopover(anchor: AnchorBox, width: number, viewport: { width: number; height: number }, cap = 360): Placement {
  const left = Math.max(MARGIN, Math.min(anchor.left, viewport.width - width - MARGIN));
  const bottom = Math.max(MARGIN, viewport.height - anchor.top + 4);
  const maxHeight = Math.min(cap, Math.max(120, Math.min(360, anchor.top - 16)));
  return { left, bottom, maxHeight };
}
