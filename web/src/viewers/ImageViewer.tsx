// An image on a checkerboard: fitted to the pane at first, zoomed by steps, by the wheel
// with Ctrl or Cmd, or shown at its natural size.

import { ZoomIn, ZoomOut } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { fileContentUrl } from "../api";
import { baseName } from "../stores/fileTypes";
import { clampZoom, fitZoom, wheelZoom, ZOOM_STEP } from "./imageZoom";
import "./viewers.css";

interface Size {
  width: number;
  height: number;
}

const BUTTON = "inline-flex h-7 min-w-7 items-center justify-center rounded-xs px-1.5 text-[12px] text-ink-3 hover:bg-bg-hover";

export default function ImageViewer({ path }: { path: string }) {
  const pane = useRef<HTMLDivElement>(null);
  const [natural, setNatural] = useState<Size | null>(null);
  /** null while fitted to the pane. */
  const [zoom, setZoom] = useState<number | null>(null);

  useEffect(() => {
    setNatural(null);
    setZoom(null);
  }, [path]);

  const paneSize = (): Size => ({ width: pane.current?.clientWidth ?? 0, height: pane.current?.clientHeight ?? 0 });
  const current = () => zoom ?? (natural ? fitZoom(natural, paneSize()) : 1);
  const currentRef = useRef(current);
  currentRef.current = current;

  // The page would zoom itself on Ctrl + wheel; a passive listener could not stop it.
  useEffect(() => {
    const element = pane.current;
    if (!element) return;
    const onWheel = (event: WheelEvent) => {
      if (!event.ctrlKey && !event.metaKey) return;
      event.preventDefault();
      setZoom(wheelZoom(currentRef.current(), event.deltaY));
    };
    element.addEventListener("wheel", onWheel, { passive: false });
    return () => element.removeEventListener("wheel", onWheel);
  }, []);

  const scale = current();
  return (
    <div className="flex h-full min-h-0 flex-col" data-image-viewer="">
      <div className="flex h-9 shrink-0 items-center gap-1 border-b border-border-hairline px-2">
        <button type="button" className={BUTTON} aria-label="缩小" title="缩小" onClick={() => setZoom(clampZoom(current() - ZOOM_STEP))}>
          <ZoomOut size={14} />
        </button>
        <span className="w-12 text-center text-[12px] tabular-nums text-ink-3" data-zoom-label="">
          {zoom === null ? "适应" : `${Math.round(zoom * 100)}%`}
        </span>
        <button type="button" className={BUTTON} aria-label="放大" title="放大" onClick={() => setZoom(clampZoom(current() + ZOOM_STEP))}>
          <ZoomIn size={14} />
        </button>
        <button type="button" className={BUTTON} onClick={() => setZoom(null)}>
          适应
        </button>
        <button type="button" className={BUTTON} onClick={() => setZoom(1)}>
          100%
        </button>
      </div>
      <div ref={pane} className="korvel-image-viewer flex min-h-0 flex-1 overflow-auto">
        <img
          src={fileContentUrl(path)}
          alt={baseName(path)}
          draggable={false}
          className="m-auto max-w-none"
          style={natural ? { width: natural.width * scale, height: natural.height * scale } : { visibility: "hidden" }}
          onLoad={(event) => setNatural({ width: event.currentTarget.naturalWidth, height: event.currentTarget.naturalHeight })}
        />
      </div>
    </div>
  );
}
