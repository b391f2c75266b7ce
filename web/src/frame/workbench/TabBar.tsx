// The workbench's tab bar (a window drag region): the tree button, the tabs with
// drag reordering, the mode switch, reveal, refresh and close.

import { FolderSearch, FolderTree, RotateCw, Target, X } from "lucide-react";
import { useEffect, useRef, useState, type DragEvent } from "react";
import { apiClient } from "../../api";
import { cn } from "../../shared/cn";
import { GOAL_TAB, type FileTab } from "../../stores/fileTabs";
import { fileTabStore, useFileTabStore } from "../../stores/fileTabStore";
import { FileTypeIcon } from "../../viewers/FileTypeIcon";
import { withVisibleControls } from "../../shared/bidiMarks";
import { DisplayName } from "../../shared/DisplayName";

const MODE_TYPES = new Set(["markdown", "html", "infographic"]);
const iconButton =
  "flex h-7 w-7 shrink-0 items-center justify-center rounded-xs text-ink-4 hover:bg-bg-hover hover:text-ink-2 disabled:opacity-40 disabled:hover:bg-transparent";

function TabItem({ tab, active, dirty, dropBefore, onDragState }: {
  tab: FileTab;
  active: boolean;
  dirty: boolean;
  dropBefore: boolean;
  onDragState(over: string | null): void;
}) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (active) ref.current?.scrollIntoView({ block: "nearest", inline: "nearest" });
  }, [active]);
  const goal = tab.path === GOAL_TAB.path;
  return (
    <div
      ref={ref}
      title={withVisibleControls(tab.path)}
      draggable
      data-tab-path={tab.path}
      className={cn(
        "group/tab relative flex h-full min-w-[4rem] max-w-[10rem] shrink-0 cursor-pointer items-center gap-1.5 border-r border-border-hairline px-2.5 text-[12.5px]",
        active ? "bg-bg text-ink" : "text-ink-3 hover:bg-bg-hover",
      )}
      onClick={() => fileTabStore.activateTab(tab.path)}
      onAuxClick={(event) => {
        if (event.button !== 1) return;
        event.preventDefault();
        fileTabStore.closeTab(tab.path);
      }}
      onMouseDown={(event) => event.button === 1 && event.preventDefault()}
      onDragStart={(event) => {
        event.dataTransfer.setData("text/x-korvel-tab", tab.path);
        event.dataTransfer.effectAllowed = "move";
      }}
      onDragOver={(event) => {
        if (!event.dataTransfer.types.includes("text/x-korvel-tab")) return;
        event.preventDefault();
        event.stopPropagation();
        onDragState(tab.path);
      }}
      onDrop={(event) => {
        const moved = event.dataTransfer.getData("text/x-korvel-tab");
        event.preventDefault();
        event.stopPropagation();
        onDragState(null);
        if (moved && moved !== tab.path) fileTabStore.reorderTab(moved, tab.path);
      }}
    >
      {dropBefore && <span aria-hidden className="absolute inset-y-1 left-0 w-0.5 rounded bg-accent" data-drop-mark="" />}
      <div
        role="tab"
        aria-selected={active}
        aria-keyshortcuts="Delete"
        tabIndex={active ? 0 : -1}
        className="flex min-w-0 flex-1 items-center gap-1.5"
        onKeyDown={(event) => event.key === "Delete" && fileTabStore.closeTab(tab.path)}
      >
        {goal ? <Target size={13} className="shrink-0" aria-hidden /> : <FileTypeIcon type={tab.type === "goal" ? null : tab.type} extension={tab.ext} className="shrink-0" />}
        <DisplayName className="min-w-0 flex-1 truncate" name={tab.name} />
        {dirty && <span aria-label="未保存" title="未保存" className="h-1.5 w-1.5 shrink-0 rounded-full bg-accent" />}
      </div>
      {/* A tab list holds tabs only: the pointer's close button stays out of it, the keyboard closes a tab with Delete. */}
      <button
        type="button"
        aria-hidden
        tabIndex={-1}
        title="关闭"
        className={cn(
          "flex h-4 w-4 shrink-0 items-center justify-center rounded-xs text-ink-4 hover:bg-bg-hover hover:text-ink-2",
          !(active || dirty) && "invisible group-hover/tab:visible",
        )}
        onClick={(event) => {
          event.stopPropagation();
          fileTabStore.closeTab(tab.path);
        }}
      >
        <X size={11} aria-hidden />
      </button>
    </div>
  );
}

function ModeSwitch({ tab, dirty }: { tab: FileTab; dirty: boolean }) {
  const mode = useFileTabStore((s) => s.viewerModes[tab.path] ?? "preview");
  const choice = (value: "preview" | "source", label: string, title: string, disabled = false) => (
    <button
      type="button"
      aria-pressed={mode === value}
      title={title}
      disabled={disabled}
      className={cn(
        "h-6 rounded-xs px-2 text-[12px] disabled:opacity-40",
        mode === value ? "bg-bg text-ink shadow-sm" : "text-ink-3 hover:text-ink-2",
      )}
      onClick={() => fileTabStore.setViewerMode(tab.path, value)}
    >
      {label}
    </button>
  );
  return (
    <div className="flex shrink-0 items-center gap-0.5 rounded-sm bg-bg-sunk p-0.5" role="group" aria-label="查看方式">
      {choice("preview", "阅览", tab.type === "infographic" ? "预览；双击画布文字可直接编辑" : "查看预览")}
      {choice("source", "源码", dirty ? "正在保存编辑，保存后可查看源码" : "查看源码", dirty)}
    </div>
  );
}

function RevealButton({ path }: { path: string }) {
  const [failed, setFailed] = useState(false);
  useEffect(() => setFailed(false), [path]);
  return (
    <button
      type="button"
      aria-label="在文件夹中显示"
      title={failed ? "无法打开文件夹" : "在文件夹中显示"}
      className={cn(iconButton, failed && "text-red-600 hover:text-red-600")}
      onClick={() => apiClient.fsReveal(path).catch(() => setFailed(true))}
    >
      <FolderSearch size={14} aria-hidden />
    </button>
  );
}

export function TabBar() {
  const tabs = useFileTabStore((s) => s.tabs);
  const activePath = useFileTabStore((s) => s.activeTab);
  const dirtyPaths = useFileTabStore((s) => s.dirtyPaths);
  const showTree = useFileTabStore((s) => s.showTree);
  const [dropOver, setDropOver] = useState<string | null>(null);
  const active = tabs.find((tab) => tab.path === activePath) ?? null;
  const goalActive = activePath === GOAL_TAB.path;
  const fileActive = active !== null && !goalActive;
  const activeDirty = activePath !== null && Boolean(dirtyPaths[activePath]);

  const dropAtEnd = (event: DragEvent) => {
    const moved = event.dataTransfer.getData("text/x-korvel-tab");
    setDropOver(null);
    if (!moved) return;
    event.preventDefault();
    fileTabStore.reorderTab(moved, null);
  };

  return (
    <div
      data-korvel-drag-region=""
      className="flex h-[35px] shrink-0 items-center gap-1 border-b border-border-hairline bg-bg-elev pr-1"
      data-workbench-tabbar=""
    >
      <button
        type="button"
        aria-label={showTree ? "收起目录树" : "打开目录树"}
        title={showTree ? "收起目录树" : "打开目录树"}
        aria-pressed={showTree}
        disabled={goalActive}
        className={cn(iconButton, "ml-1", showTree && "text-ink-2")}
        onClick={() => fileTabStore.setShowTree(!showTree)}
      >
        <FolderTree size={14} aria-hidden />
      </button>
      <div
        role="tablist"
        aria-label="打开的文件"
        className="flex h-full min-w-0 flex-1 overflow-x-auto [scrollbar-width:none]"
        onDragOver={(event) => {
          if (!event.dataTransfer.types.includes("text/x-korvel-tab")) return;
          event.preventDefault();
          setDropOver(null);
        }}
        onDragLeave={() => setDropOver(null)}
        onDrop={dropAtEnd}
      >
        {tabs.map((tab) => (
          <TabItem
            key={tab.path}
            tab={tab}
            active={tab.path === activePath}
            dirty={Boolean(dirtyPaths[tab.path])}
            dropBefore={dropOver === tab.path}
            onDragState={setDropOver}
          />
        ))}
      </div>
      {fileActive && MODE_TYPES.has(active.type) && <ModeSwitch tab={active} dirty={activeDirty} />}
      {fileActive && <RevealButton path={active.path} />}
      {fileActive && (
        <button
          type="button"
          aria-label="刷新文件内容"
          title={activeDirty ? "正在保存编辑，保存后可刷新" : "刷新文件内容"}
          disabled={activeDirty}
          className={iconButton}
          onClick={() => fileTabStore.refreshFiles()}
        >
          <RotateCw size={13} aria-hidden />
        </button>
      )}
      <button type="button" aria-label="关闭工作台" title="关闭工作台" className={iconButton} onClick={() => fileTabStore.close()}>
        <X size={14} aria-hidden />
      </button>
    </div>
  );
}
