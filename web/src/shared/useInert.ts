// Takes an element out of reach while it is hidden: no Tab stop, no pointer, nothing for
// assistive technology (the `inert` attribute, which React 18 does not know as a property).

import { useLayoutEffect, type RefObject } from "react";

/** Sets `inert` on the element while `inert` holds; a focus inside it is dropped. */
export function useInert(element: RefObject<HTMLElement | null>, inert: boolean): void {
  useLayoutEffect(() => {
    const target = element.current;
    if (!target) return;
    target.inert = inert;
    if (inert && target.contains(document.activeElement)) (document.activeElement as HTMLElement).blur();
  }, [element, inert]);
}
