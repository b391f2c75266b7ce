import { Suspense } from "react";
import { AdminPanel } from "./lazyViews";
import { LoadingText } from "./LoadingText";
import { WindowControls } from "./WindowControls";

/** The administration view over the whole window. */
export function AdminLayer() {
  return (
    <div data-admin-layer className="absolute inset-0 z-50 bg-bg-solid">
      <WindowControls offset={0} />
      <Suspense fallback={<LoadingText text="加载设置…" />}>
        <AdminPanel />
      </Suspense>
    </div>
  );
}
