import { ArrowLeft } from "lucide-react";
import { isMacShell } from "../shell/platform";
import { cn } from "../shared/cn";
import { appStore, useAppStore } from "../stores/appStore";
import { ADMIN_PAGES, PAGE_GROUPS, pageForKey, type AdminPage } from "./pageTable";

function UpdateDot() {
  return (
    <span title="有新版本可更新" data-update-dot className="relative ml-auto flex h-1.5 w-1.5">
      <span className="absolute inset-0 animate-ping rounded-full bg-red-500 opacity-60" />
      <span className="relative h-1.5 w-1.5 rounded-full bg-red-500" />
    </span>
  );
}

function BetaPill() {
  return (
    <span
      title="实验性功能，可能不稳定"
      className="ml-auto rounded-full border border-[var(--accent,theme(colors.amber.500))] px-1.5 text-[9px] font-semibold leading-4 text-[var(--accent,theme(colors.amber.500))]"
    >
      Beta
    </span>
  );
}

function NavButton({ page, current, marked }: { page: AdminPage; current: boolean; marked: boolean }) {
  const Icon = page.icon;
  return (
    <button
      type="button"
      aria-current={current ? "page" : undefined}
      onClick={() => appStore.setAdminMenu(page.key)}
      className={cn(
        "ui-interactive flex h-[30px] w-full items-center gap-2 rounded-md border px-2 text-[12px]",
        current ? "border-border bg-bg-elev font-medium text-ink shadow-sm" : "border-transparent text-ink-2 hover:bg-bg-hover",
      )}
    >
      <Icon aria-hidden size={14} className="shrink-0" />
      <span className="truncate">{page.label}</span>
      {marked && <UpdateDot />}
      {page.beta && <BetaPill />}
    </button>
  );
}

/** The navigation column: the two groups of pages and the way back. */
export function AdminNav() {
  const menu = useAppStore((s) => s.adminMenu);
  const returnView = useAppStore((s) => s.returnView);
  const updateAvailable = useAppStore((s) => s.updateAvailable);
  const currentKey = pageForKey(menu)?.key;
  return (
    <nav aria-label="系统管理" className="flex w-[220px] shrink-0 flex-col border-r border-border-hairline">
      {isMacShell() && <div className="h-7 shrink-0" data-korvel-drag-region="" />}
      <div className="flex-1 overflow-y-auto px-3 py-3">
        {PAGE_GROUPS.map((group) => (
          <div key={group} className="mb-3">
            <div className="px-2 pb-1.5 pt-2 text-[10px] font-semibold uppercase tracking-wide text-ink-4">{group}</div>
            <div className="flex flex-col gap-0.5">
              {ADMIN_PAGES.filter((page) => page.group === group).map((page) => (
                <NavButton
                  key={page.key}
                  page={page}
                  current={page.key === currentKey}
                  marked={page.key === "updates" && updateAvailable}
                />
              ))}
            </div>
          </div>
        ))}
      </div>
      <div className="border-t border-border-hairline p-3">
        <button
          type="button"
          onClick={() => appStore.closeAdmin()}
          className="ui-interactive flex h-8 w-full items-center justify-center gap-1.5 rounded-md text-[12px] text-ink-2 hover:bg-bg-hover"
        >
          <ArrowLeft aria-hidden size={14} />
          {returnView === "wechat" ? "返回写作" : "返回聊天"}
        </button>
      </div>
    </nav>
  );
}
