import { useLayoutEffect, useRef, type ReactNode } from "react";

/** Keeps its children mounted but hidden and out of reach (inert, focus dropped) while `inert` holds. */
export function InertWhile({ inert, children }: { inert: boolean; children: ReactNode }) {
  const box = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = box.current;
    if (!element) return;
    element.inert = inert;
    if (inert && element.contains(document.activeElement)) (document.activeElement as HTMLElement).blur();
  }, [inert]);
  return (
    <div ref={box} hidden={inert}>
      {children}
    </div>
  );
}
