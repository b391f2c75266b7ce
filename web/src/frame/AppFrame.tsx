import { Suspense, useEffect, useRef, useState } from "react";
import { installExternalLinkHandler } from "./externalLinks";
import { markWindowsChrome } from "../shell/windowsChrome";
import { cn } from "../shared/cn";
import { startAddressSync } from "../stores/addressSync";
import { appStore, useAppStore } from "../stores/appStore";
import { startArticleEntry } from "../stores/articleEntry";
import { useFileTabStore } from "../stores/fileTabStore";
import { threadStore } from "../stores/threadStore";
import { useWorkStore } from "../stores/workStore";
import { useInert } from "../shared/useInert";
import { useLatch } from "../shared/useLatch";
import { ColumnResizer } from "./ColumnResizer";
import { computeColumns } from "./frameLayout";
import { readFilePanelWidth } from "./frameStorage";
import { ChatArea, CodexEventPanel, CreateProjectDialog, CreateRequirementDialog } from "./lazyViews";
import { AdminLayer } from "./AdminLayer";
import { LoadingText } from "./LoadingText";
import { ANIMATED_WIDTH } from "./motion";
import { PeekZone } from "./PeekZone";
import { RightPanel } from "./RightPanel";
import { ShowSidebarButton } from "./ShowSidebarButton";
import { Sidebar } from "./sidebar/Sidebar";
import { useChangeMark } from "./useChangeMark";
import { useLayoutWidth } from "./useLayoutWidth";
import { useSidebarVisibility } from "./useSidebarVisibility";
import { WindowControls } from "./WindowControls";

const SIDEBAR_MIN = 200;
const SIDEBAR_MAX = 420;
const SIDEBAR_START_WIDTH = 240;

let firstThreadLoad: Promise<void> | null = null;

/** The stores' first loads, once per page (also when the frame mounts twice in development). */
function startStoresOnce(): Promise<void> {
  if (firstThreadLoad === null) {
    firstThreadLoad = threadStore.loadThreads();
    void appStore.loadModels();
    void appStore.checkUpdate();
  }
  return firstThreadLoad;
}

/** The root view of the main window. */
export default function AppFrame() {
  const view = useAppStore((s) => s.view);
  const returnView = useAppStore((s) => s.returnView);
  const filePanelOpen = useFileTabStore((s) => s.isOpen);
  const underlying = view === "admin" ? returnView : view;
  const admin = view === "admin";
  // The Work dialogs are loaded when first opened, not with the first screen.
  const createProjectUsed = useLatch(useWorkStore((s) => s.createOpen));
  const createRequirementUsed = useLatch(useWorkStore((s) => s.createRequirementOpen));

  const layoutWidth = useLayoutWidth();
  const sidebar = useSidebarVisibility();
  const [sidebarWidth, setSidebarWidth] = useState(SIDEBAR_START_WIDTH);
  const [filePanelWidth, setFilePanelWidth] = useState(readFilePanelWidth);
  const viewChanged = useChangeMark(underlying, 500);
  const panelToggled = useChangeMark(filePanelOpen, 400);
  const animated = viewChanged || panelToggled;
  const aside = useRef<HTMLElement>(null);
  const showButton = useRef<HTMLButtonElement>(null);
  const tucked = sidebar.hidden && !sidebar.peeking;
  useInert(aside, tucked);
  // Under the administration view the layout stays mounted but out of reach, the keyboard's too.
  const layout = useRef<HTMLDivElement>(null);
  useInert(layout, admin);
  // Hiding or showing from the keyboard hands the focus to the control that undoes it.
  const focusAfterToggle = useRef(false);
  useEffect(() => {
    if (!focusAfterToggle.current) return;
    focusAfterToggle.current = false;
    (tucked ? showButton.current : aside.current?.querySelector<HTMLElement>("[data-sidebar-toggle]"))?.focus();
  }, [tucked]);
  const toggleSidebar = (change: () => void) => () => {
    focusAfterToggle.current = document.activeElement instanceof HTMLElement && document.activeElement.matches(":focus-visible");
    change();
  };

  useEffect(() => {
    markWindowsChrome();
    const removeLinkHandler = installExternalLinkHandler();
    const stopAddressSync = startAddressSync(startStoresOnce());
    const stopArticleEntry = startArticleEntry();
    return () => {
      removeLinkHandler();
      stopAddressSync();
      stopArticleEntry();
    };
  }, []);

  const columns = computeColumns({
    layoutWidth,
    sidebarWidth,
    sidebarHidden: sidebar.hidden,
    underlyingView: underlying,
    filePanelOpen,
    filePanelWidth,
  });
  const floating = sidebar.hidden && sidebar.peeking;
  const rightContent = underlying === "wechat" ? "article" : filePanelOpen ? "files" : "none";

  return (
    <div className="relative h-full w-full overflow-hidden bg-bg text-ink">
      <div ref={layout} aria-hidden={admin || undefined} className={cn("h-full", admin && "pointer-events-none")}>
        {tucked && <ShowSidebarButton ref={showButton} onShow={toggleSidebar(sidebar.show)} />}
        {!admin && <WindowControls offset={columns.controlsOffset} />}
        <div className="flex h-full">
          <div
            data-column="spacer"
            className={cn("h-full shrink-0", sidebar.animating &&
                "transition-[width] duration-[220ms] ease-[cubic-bezier(0.22,1,0.36,1)] motion-reduce:transition-none")}
            style={{ width: columns.sidebar }}
          />
          {/* The sidebar's resize handle lies over this gap; it belongs to the sidebar's landmark. */}
          <div className="h-full shrink-0" style={{ width: columns.resizer }} />
          <main
            data-column="main"
            className={cn(
              "h-full shrink-0 overflow-hidden",
              underlying === "wechat" && "border-r border-border",
              animated && ANIMATED_WIDTH,
            )}
            style={{ width: columns.main }}
          >
            {underlying === "work" ? (
              <Suspense fallback={null}>
                <CodexEventPanel />
              </Suspense>
            ) : (
              <Suspense fallback={<LoadingText text="加载会话…" />}>
                <ChatArea />
              </Suspense>
            )}
          </main>
          <RightPanel
            content={rightContent}
            width={columns.right}
            contentWidth={columns.content}
            filePanelWidth={filePanelWidth}
            setFilePanelWidth={setFilePanelWidth}
            animated={animated}
          />
        </div>
        <aside
          ref={aside}
          data-sidebar
          data-peeking={floating || undefined}
          className={cn(
            "fixed inset-y-0 left-0 z-40 flex transition-[transform,opacity,box-shadow] duration-[180ms] ease-[cubic-bezier(0.22,1,0.36,1)] motion-reduce:transition-none",
            sidebar.hidden && !sidebar.peeking && "pointer-events-none -translate-x-full opacity-0",
            floating && "shadow-lg",
          )}
          style={{ width: sidebarWidth }}
          onMouseLeave={floating ? () => sidebar.setPeeking(false) : undefined}
        >
          <Sidebar peeking={floating} onToggle={toggleSidebar(floating ? sidebar.show : sidebar.hide)} />
          {!sidebar.hidden && (
            <div className="absolute inset-y-0 left-full">
              <ColumnResizer
                side="left"
                width={sidebarWidth}
                setWidth={setSidebarWidth}
                min={SIDEBAR_MIN}
                max={SIDEBAR_MAX}
                onCollapse={sidebar.hide}
                aria-label="调整侧栏宽度"
              />
            </div>
          )}
        </aside>
        {sidebar.hidden && !sidebar.peeking && <PeekZone onPeek={() => sidebar.setPeeking(true)} />}
        <Suspense fallback={null}>
          {createProjectUsed && <CreateProjectDialog />}
          {createRequirementUsed && <CreateRequirementDialog />}
        </Suspense>
      </div>
      {admin && <AdminLayer />}
    </div>
  );
}
