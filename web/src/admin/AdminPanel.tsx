import { Suspense, useEffect, useRef } from "react";
import { useAppStore } from "../stores/appStore";
import { AdminNav } from "./AdminNav";
import { pageForKey } from "./pageTable";
import "./admin.css";

function PageLoading() {
  return <div className="flex h-full items-center justify-center text-[12px] text-ink-4">加载中…</div>;
}

/**
 * The administration view: the navigation column and the current page, made anew for every key.
 * The focus the view's layer took at opening moves on to the page, named after it.
 */
export default function AdminPanel() {
  const menu = useAppStore((s) => s.adminMenu);
  const page = pageForKey(menu);
  const Page = page?.component;
  const main = useRef<HTMLElement>(null);
  useEffect(() => {
    if (document.activeElement?.matches("[data-admin-layer]")) main.current?.focus({ preventScroll: true });
  }, []);
  return (
    <div data-admin-panel className="flex h-full w-full">
      <AdminNav />
      <main ref={main} tabIndex={-1} aria-label={page?.label} data-admin-page={menu} className="relative min-w-0 flex-1 overflow-y-auto outline-none">
        {Page && (
          <Suspense key={menu} fallback={<PageLoading />}>
            <Page key={menu} />
          </Suspense>
        )}
      </main>
    </div>
  );
}
