import { Suspense, useLayoutEffect, useRef } from "react";
import { cn } from "../shared/cn";
import { ColumnResizer } from "./ColumnResizer";
import { filePanelColumn } from "./frameLayout";
import { FILE_PANEL_MAX, FILE_PANEL_MIN, storeFilePanelWidth } from "./frameStorage";
import { WechatViewer, Workbench } from "./lazyViews";
import { ANIMATED_WIDTH, fadeIn, fadeOut } from "./motion";
import { usePanelSwap } from "./usePanelSwap";

export type RightPanelContent = "article" | "files" | "none";

export interface RightPanelProps {
  content: RightPanelContent;
  width: number;
  contentWidth: number;
  filePanelWidth: number;
  setFilePanelWidth: (width: number) => void;
  animated: boolean;
}

/** The right column: the article viewer, or the file panel with its resizer. */
export function RightPanel({
  content,
  width,
  contentWidth,
  filePanelWidth,
  setFilePanelWidth,
  animated,
}: RightPanelProps) {
  const { shown, leaving } = usePanelSwap(content);
  const element = useRef<HTMLDivElement | null>(null);
  const dragWidth = useRef(filePanelWidth);
  const inner = useRef<HTMLDivElement | null>(null);
  const firstContent = useRef(true);

  useLayoutEffect(() => {
    if (!leaving) return;
    const fading = fadeOut(inner.current);
    // Asked back before it has gone, the content stays as it was, not faded out.
    return () => fading?.cancel();
  }, [leaving]);

  useLayoutEffect(() => {
    if (firstContent.current) firstContent.current = false;
    else fadeIn(inner.current);
  }, [shown]);

  // During a drag the width goes straight to the element; the frame learns it when the drag ends.
  const dragTo = (next: number) => {
    dragWidth.current = next;
    if (element.current) element.current.style.width = `${filePanelColumn(contentWidth, next)}px`;
  };

  const onDraggingChange = (dragging: boolean) => {
    if (dragging) {
      dragWidth.current = filePanelWidth;
      return;
    }
    setFilePanelWidth(dragWidth.current);
    storeFilePanelWidth(dragWidth.current);
  };

  return (
    <div
      ref={element}
      data-column="right"
      className={cn("relative h-full shrink-0 overflow-hidden", animated && ANIMATED_WIDTH)}
      style={{ width }}
    >
      <div key={shown} ref={inner} className="flex h-full">
        {shown === "article" && (
          <div className="h-full min-w-0 flex-1">
            <Suspense fallback={null}>
              <WechatViewer />
            </Suspense>
          </div>
        )}
        {shown === "files" && (
          <>
            <ColumnResizer
              side="right"
              width={filePanelWidth}
              setWidth={dragTo}
              min={FILE_PANEL_MIN}
              max={FILE_PANEL_MAX}
              onDraggingChange={onDraggingChange}
              aria-label="调整文件面板宽度"
            />
            <div className="h-full min-w-0 flex-1">
              <Suspense fallback={null}>
                <Workbench />
              </Suspense>
            </div>
          </>
        )}
      </div>
    </div>
  );
}
