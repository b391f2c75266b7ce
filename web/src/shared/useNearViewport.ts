// Whether an element lies in or near the part of the page that is shown. One observer watches
// every element asking, so that a long answer's many pieces cost one observer.

import { useEffect, useState, type RefObject } from "react";

/** How far beyond the shown part an element still counts as near: about a screenful. */
const NEAR_MARGIN = "1000px 0px";

const listeners = new WeakMap<Element, (near: boolean) => void>();
let observer: IntersectionObserver | null = null;

function sharedObserver(): IntersectionObserver {
  // The scroll margin widens the scrollers around the element (the transcript) as the root
  // margin widens the window; an engine without it counts from the scroller's edge.
  observer ??= new IntersectionObserver(
    (entries) => {
      for (const entry of entries) listeners.get(entry.target)?.(entry.isIntersecting);
    },
    { rootMargin: NEAR_MARGIN, scrollMargin: NEAR_MARGIN } as IntersectionObserverInit,
  );
  return observer;
}

const canObserve = () => typeof IntersectionObserver === "function";

/** True while the element is within about a screenful of the shown part of the page (always, where that cannot be watched). */
export function useNearViewport(ref: RefObject<Element | null>): boolean {
  const [near, setNear] = useState(() => !canObserve());
  useEffect(() => {
    const element = ref.current;
    if (!element || !canObserve()) return;
    const watcher = sharedObserver();
    listeners.set(element, setNear);
    watcher.observe(element);
    return () => {
      watcher.unobserve(element);
      listeners.delete(element);
    };
  }, [ref]);
  return near;
}
