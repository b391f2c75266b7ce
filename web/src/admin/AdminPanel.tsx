import { Suspense } from "react";
import { useAppStore } from "../stores/appStore";
import { AdminNav } from "./AdminNav";
import { pageForKey } from "./pageTable";
import "./admin.css";

function PageLoading() {
  return <div className="flex h-full items-center justify-center text-[12px] text-ink-4">加载中…</div>;
}

/** The administration view: the navigation column and the current page, made anew for every key. */
export default function AdminPanel() {
  const menu = useAppStore((s) => s.adminMenu);
  const Page = pageForKey(menu)?.component;
  return (
    <div data-admin-panel className="flex h-full w-full">
      <AdminNav />
      <main data-admin-page={menu} className="relative min-w-0 flex-1 overflow-y-auto">
        {Page && (
          <Suspense key={menu} fallback={<PageLoading />}>
            <Page key={menu} />
          </Suspense>
        )}
      </main>
    </div>
  );
}
