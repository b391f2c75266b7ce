// The image viewer's zoom: a factor of the natural size within fixed bounds.

export const MIN_ZOOM = 0.1;
export const MAX_ZOOM = 8;
export const ZOOM_STEP = 0.2;
export const WHEEL_ZOOM_PER_DELTA = 0.002;

export const clampZoom = (zoom: number): number => Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, zoom));

/** The zoom after a wheel turn with Ctrl or Cmd held. */
export const wheelZoom = (zoom: number, deltaY: number): number => clampZoom(zoom - deltaY * WHEEL_ZOOM_PER_DELTA);

/** The factor that shows the whole image inside the pane, never above the natural size. */
export function fitZoom(natural: { width: number; height: number }, pane: { width: number; height: number }): number {
  if (natural.width <= 0 || natural.height <= 0 || pane.width <= 0 || pane.height <= 0) return 1;
  return clampZoom(Math.min(1, pane.width / natural.width, pane.height / natural.height));
}
