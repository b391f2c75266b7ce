// The messages between a visualization frame and the page around it.

export const SIZE_MESSAGE = "korvel:inline-visualization-size";
export const POINTER_MESSAGE = "korvel:inline-visualization-pointer";
export const CAPTURE_MESSAGE = "korvel:visualization-capture";
export const CAPTURE_RESULT_MESSAGE = "korvel:visualization-capture-result";
export const CAPTURE_ERROR_MESSAGE = "korvel:visualization-capture-error";

/** The frame's size before it reports one, and the tallest it is shown in the transcript. */
export const VIS_FRAME_WIDTH = 1170;
export const VIS_FRAME_HEIGHT = 610;

export type FrameMessage = { type: "size"; width: number; height: number } | { type: "pointer"; inside: boolean };

/** A size or pointer message of a frame, or null for anything else. */
export function frameMessageOf(data: unknown): FrameMessage | null {
  if (typeof data !== "object" || data === null) return null;
  const message = data as Record<string, unknown>;
  if (message.type === SIZE_MESSAGE && typeof message.width === "number" && typeof message.height === "number") {
    if (!Number.isFinite(message.width) || !Number.isFinite(message.height)) return null;
    return { type: "size", width: message.width, height: message.height };
  }
  if (message.type === POINTER_MESSAGE && typeof message.inside === "boolean") return { type: "pointer", inside: message.inside };
  return null;
}
