import { VIS_FRAME_HEIGHT, VIS_FRAME_WIDTH } from "./visualizationMessages";

export interface FrameSize {
  width: number;
  height: number;
}

export interface FrameFit {
  scale: number;
  /** The container's size: the scaled frame, never wider than the frame's default width. */
  width: number;
  height: number;
}

/** How a frame of the reported size sits in a transcript container of the given width: scaled from its top-left corner. */
export function fitFrame(containerWidth: number, frame: FrameSize): FrameFit {
  const scale = Math.min(1, containerWidth / frame.width, VIS_FRAME_HEIGHT / frame.height);
  return {
    scale,
    width: Math.min(VIS_FRAME_WIDTH, frame.width * scale),
    height: Math.round(frame.height * scale),
  };
}

/** The frame's size after a report: the height at least 1, the width only when positive. */
export function reportedSize(previous: FrameSize, report: FrameSize): FrameSize {
  return { width: report.width > 0 ? report.width : previous.width, height: Math.max(1, report.height) };
}
