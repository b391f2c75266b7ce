import { useLayoutEffect, useRef, useState, type ReactNode } from "react";

const DURATION_MS = 200;

const prefersReducedMotion = () => window.matchMedia?.("(prefers-reduced-motion: reduce)").matches ?? false;

/** A region whose opening and closing animate its height. */
export function Expandable({ open, children }: { open: boolean; children: ReactNode }) {
  const box = useRef<HTMLDivElement>(null);
  const [mounted, setMounted] = useState(open);
  const first = useRef(true);

  if (open && !mounted) setMounted(true);

  useLayoutEffect(() => {
    const element = box.current;
    if (first.current) {
      first.current = false;
      return;
    }
    if (!element || prefersReducedMotion()) {
      if (!open) setMounted(false);
      return;
    }
    const height = element.scrollHeight;
    const frames = open ? [{ height: "0px" }, { height: `${height}px` }] : [{ height: `${height}px` }, { height: "0px" }];
    const animation = element.animate(frames, { duration: DURATION_MS, easing: "ease-out" });
    animation.onfinish = () => {
      if (!open) setMounted(false);
    };
    return () => animation.cancel();
  }, [open]);

  if (!mounted) return null;
  // Clipped, not hidden: a hidden overflow still scrolls to show what takes the focus, so a
  // press on a control the opening has not fully uncovered would move it from under the pointer.
  return (
    <div ref={box} className="overflow-clip">
      {children}
    </div>
  );
}
