// An HTML document the agent wrote, in a sandboxed frame: scripts run, but without the
// page's origin, so the document reaches neither the page, its storage nor the server.
// In the transcript the frame takes the size the document reports and is scaled down to
// fit; in a workbench tab it fills the tab. While the document is still being written it
// is shown from its streamed text.

import { Code, ExternalLink } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { rawFileUrl } from "../../api";
import { cn } from "../../shared/cn";
import { fileTabStore } from "../../stores/fileTabStore";
import { baseName } from "../../stores/fileTypes";
import { fitFrame, reportedSize, type FrameSize } from "./frameScale";
import { injectVisualization } from "./injectDocument";
import { markLoaded, useStableHeight, wasLoaded } from "./stableHeight";
import { useHoverToolbar } from "./useHoverToolbar";
import { usePageTheme } from "../../theme/usePageTheme";
import { useThrottledValue } from "./useThrottledValue";
import { frameMessageOf, VIS_FRAME_HEIGHT, VIS_FRAME_WIDTH } from "./visualizationMessages";
import { pageStyle, type VisualizationTheme } from "./visualizationTheme";
import { VisualizationSkeleton } from "./VisualizationSkeleton";

export interface InlineVisualizationProps {
  path: string;
  /** The document's text while it is being written. */
  source?: string;
  streaming?: boolean;
  /** Fills a workbench tab instead of sitting in the transcript. */
  workbench?: boolean;
}

export const SOURCE_UPDATE_MS = 120;

function frameAddress(path: string, theme: VisualizationTheme): string {
  const address = rawFileUrl(path);
  return `${address}${address.includes("?") ? "&" : "?"}visualization=1&theme=${theme}`;
}

function useContainerWidth(element: HTMLElement | null): number {
  const [width, setWidth] = useState(VIS_FRAME_WIDTH);
  useEffect(() => {
    if (!element) return;
    setWidth(element.clientWidth);
    const observer = new ResizeObserver(() => setWidth(element.clientWidth));
    observer.observe(element);
    return () => observer.disconnect();
  }, [element]);
  return width;
}

interface FrameProps extends InlineVisualizationProps {
  theme: VisualizationTheme;
}

function VisualizationFrame({ path, source, streaming = false, workbench = false, theme }: FrameProps) {
  const key = `html:${path}`;
  const name = baseName(path);
  const frame = useRef<HTMLIFrameElement>(null);
  const [container, setContainer] = useState<HTMLDivElement | null>(null);
  const containerWidth = useContainerWidth(container);
  const stable = useStableHeight(key, VIS_FRAME_HEIGHT, streaming);
  const [size, setSize] = useState<FrameSize>(() => ({ width: VIS_FRAME_WIDTH, height: stable.height }));
  const [loaded, setLoaded] = useState(() => wasLoaded(key));
  const toolbar = useHoverToolbar();
  const throttledSource = useThrottledValue(source, SOURCE_UPDATE_MS);
  const streamedDocument = useMemo(
    () => (throttledSource === undefined ? undefined : injectVisualization(throttledSource, theme, pageStyle())),
    [throttledSource, theme],
  );

  const { report } = stable;
  const { setFramePointer } = toolbar;
  useEffect(() => {
    const onMessage = (event: MessageEvent) => {
      if (!frame.current || event.source !== frame.current.contentWindow) return;
      const message = frameMessageOf(event.data);
      if (message?.type === "pointer") setFramePointer(message.inside);
      if (message?.type !== "size" || workbench) return;
      setSize((previous) => reportedSize(previous, message));
      report(Math.min(VIS_FRAME_HEIGHT, message.height));
    };
    window.addEventListener("message", onMessage);
    return () => window.removeEventListener("message", onMessage);
  }, [workbench, report, setFramePointer]);

  const fit = fitFrame(containerWidth, size);
  const onLoad = () => {
    markLoaded(key);
    setLoaded(true);
  };

  const frameElement = (
    <iframe
      ref={frame}
      title={name}
      sandbox="allow-scripts"
      {...(streamedDocument === undefined ? { src: frameAddress(path, theme) } : { srcDoc: streamedDocument })}
      onLoad={onLoad}
      className="block border-0 bg-transparent"
      style={
        workbench
          ? { width: "100%", height: "100%" }
          : { width: size.width, height: size.height, transform: `scale(${fit.scale})`, transformOrigin: "0 0" }
      }
      data-visualization-frame=""
    />
  );
  const skeleton = !loaded && <VisualizationSkeleton label={streaming ? "正在生成可视化" : `正在加载 ${name}`} compact={streaming} />;

  if (workbench) {
    return (
      <div className="relative h-full w-full" data-inline-visualization="workbench">
        {frameElement}
        {skeleton}
      </div>
    );
  }

  return (
    <div ref={setContainer} className="my-3 w-full" data-inline-visualization="">
      <div className="relative overflow-hidden rounded-md" style={{ width: fit.width, height: fit.height, maxWidth: VIS_FRAME_WIDTH }}>
        {frameElement}
        {skeleton}
        {streaming && (
          <span className="absolute right-2 top-2 rounded-full bg-accent px-2 py-0.5 text-[11px] text-white" data-live-badge="">
            实时生成
          </span>
        )}
        {!streaming && (
          // Always in the page so that Tab reaches it; shown while the pointer is over the frame
          // or the toolbar, and while one of its buttons has the focus.
          <div
            className={cn(
              "absolute right-2 top-2 flex gap-1 rounded-md border border-border bg-bg-elev p-1 shadow-sm transition-opacity duration-150",
              "focus-within:pointer-events-auto focus-within:opacity-100",
              toolbar.visible ? "opacity-100" : "pointer-events-none opacity-0",
            )}
            onPointerEnter={() => toolbar.setToolbarPointer(true)}
            onPointerLeave={() => toolbar.setToolbarPointer(false)}
            data-visualization-toolbar=""
          >
            <button
              type="button"
              className="inline-flex items-center gap-1 rounded-xs px-2 py-1 text-[12px] text-ink-2 hover:bg-bg-hover"
              onClick={() => fileTabStore.openFile(path)}
            >
              <ExternalLink size={12} />
              在工作台中打开
            </button>
            <button
              type="button"
              className="inline-flex items-center gap-1 rounded-xs px-2 py-1 text-[12px] text-ink-2 hover:bg-bg-hover"
              onClick={() => {
                fileTabStore.setViewerMode(path, "source");
                fileTabStore.openFile(path);
              }}
            >
              <Code size={12} />
              查看 HTML 源码
            </button>
          </div>
        )}
      </div>
    </div>
  );
}

/** The frame is made anew when the file, the theme or the mode changes. */
export default function InlineVisualization(props: InlineVisualizationProps) {
  const theme = usePageTheme();
  return <VisualizationFrame key={`${props.path}\n${theme}\n${props.workbench ? "tab" : "inline"}`} {...props} theme={theme} />;
}
