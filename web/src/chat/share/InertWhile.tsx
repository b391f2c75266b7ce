import { useRef, type ReactNode } from "react";
import { useInert } from "../../shared/useInert";

/** Keeps its children mounted but hidden and out of reach (inert, focus dropped) while `inert` holds. */
export function InertWhile({ inert, children }: { inert: boolean; children: ReactNode }) {
  const box = useRef<HTMLDivElement>(null);
  useInert(box, inert);
  return (
    <div ref={box} hidden={inert}>
      {children}
    </div>
  );
}
