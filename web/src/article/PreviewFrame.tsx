// The mock device the article is shown in: a PC browser window or an iPhone. A mode
// switch animates the frame with one spring.

import { motion } from "motion/react";
import type { ReactNode, Ref, UIEvent } from "react";
import { BrowserBar, HomeBar, PhoneBars } from "./FrameBars";

export type PreviewMode = "pc" | "iphone";

export const FRAME_SPRING = { type: "spring", stiffness: 300, damping: 30 } as const;

const FRAMES = {
  pc: {
    maxWidth: 720,
    minHeight: 520,
    maxHeight: 1100,
    borderWidth: 1,
    borderColor: "var(--border)",
    borderRadius: 7,
    backgroundColor: "#ffffff",
    boxShadow: "0 4px 20px rgba(0,0,0,0.08)",
    topBar: 36,
    padding: "40px 32px 40px 32px",
  },
  iphone: {
    maxWidth: 372,
    minHeight: 480,
    maxHeight: 760,
    borderWidth: 12,
    borderColor: "#000000",
    borderRadius: 54,
    backgroundColor: "#ededed",
    boxShadow: "0 18px 50px rgba(0,0,0,0.28)",
    topBar: 94,
    padding: "24px 16px 24px 16px",
  },
} as const;

export function previewMode(mode: string): PreviewMode {
  return mode === "iphone" ? "iphone" : "pc";
}

export interface PreviewFrameProps {
  mode: PreviewMode;
  availableWidth: number;
  title: string;
  background: string;
  contentRef: Ref<HTMLDivElement>;
  onContentScroll: (event: UIEvent<HTMLDivElement>) => void;
  children: ReactNode;
}

export function PreviewFrame({ mode, availableWidth, title, background, contentRef, onContentScroll, children }: PreviewFrameProps) {
  const frame = FRAMES[mode];
  return (
    <motion.div
      data-preview-frame={mode}
      className="relative flex shrink-0 flex-col overflow-hidden border-solid"
      style={{ height: "100%", minHeight: frame.minHeight, maxHeight: frame.maxHeight, borderColor: frame.borderColor }}
      initial={{ opacity: 0, scale: 0.96, y: 12 }}
      animate={{
        opacity: 1,
        scale: 1,
        y: 0,
        width: Math.max(0, Math.min(availableWidth, frame.maxWidth)),
        borderWidth: frame.borderWidth,
        borderRadius: frame.borderRadius,
        backgroundColor: frame.backgroundColor,
        boxShadow: frame.boxShadow,
      }}
      transition={FRAME_SPRING}
    >
      <motion.div className="shrink-0 overflow-hidden" animate={{ height: frame.topBar }} transition={FRAME_SPRING}>
        {mode === "pc" ? <BrowserBar /> : <PhoneBars title={title} />}
      </motion.div>
      <motion.div
        ref={contentRef}
        data-article-scroller=""
        onScroll={onContentScroll}
        className="min-h-0 flex-1 overflow-y-auto"
        style={{ backgroundColor: background }}
        animate={{ padding: frame.padding }}
        transition={FRAME_SPRING}
      >
        {children}
      </motion.div>
      {mode === "iphone" && <HomeBar />}
    </motion.div>
  );
}
