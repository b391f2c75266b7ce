import { Suspense, useLayoutEffect, useRef } from "react";
import { AdminPanel } from "./lazyViews";
import { LoadingText } from "./LoadingText";
import { WindowControls } from "./WindowControls";

/**
 * The administration view over the whole window. The layout under it is hidden, so the focus
 * moves into the view when it opens and goes back to where it was (the sidebar's "系统管理")
 * when it closes.
 */
export function AdminLayer() {
  const layer = useRef<HTMLDivElement>(null);
  // Before the layout under it is made inert (its effect runs after this one), and back once
  // the layout is within reach again (after the commit that removes this layer).
  useLayoutEffect(() => {
    const before = document.activeElement;
    layer.current?.focus({ preventScroll: true });
    return () => {
      queueMicrotask(() => {
        if (before instanceof HTMLElement && before.isConnected) before.focus({ preventScroll: true });
      });
    };
  }, []);

  return (
    <div ref={layer} tabIndex={-1} role="region" aria-label="系统管理" data-admin-layer className="absolute inset-0 z-50 bg-bg-solid outline-none">
      <WindowControls offset={0} />
      <Suspense fallback={<LoadingText text="加载设置…" />}>
        <AdminPanel />
      </Suspense>
    </div>
  );
}
