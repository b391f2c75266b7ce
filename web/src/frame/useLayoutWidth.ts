import { useEffect, useState } from "react";
import { effectiveViewportWidth } from "../shell/uiScale";

/** The layout width, re-read on window resizes at most once per animation frame. */
export function useLayoutWidth(): number {
  const [width, setWidth] = useState(effectiveViewportWidth);
  useEffect(() => {
    let frame: number | null = null;
    const onResize = () => {
      frame ??= requestAnimationFrame(() => {
        frame = null;
        setWidth(effectiveViewportWidth());
      });
    };
    window.addEventListener("resize", onResize);
    return () => {
      window.removeEventListener("resize", onResize);
      if (frame !== null) cancelAnimationFrame(frame);
    };
  }, []);
  return width;
}
