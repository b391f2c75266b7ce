// The workbench: the tab bar, the file tree of the working folder, and the open
// tab in its viewer (or the two ways in when no tab is open).

import { FolderTree, Target } from "lucide-react";
import GoalViewer from "../../chat/goal/GoalViewer";
import { isMacShell } from "../../shell/platform";
import { cn } from "../../shared/cn";
import { GOAL_TAB } from "../../stores/fileTabs";
import { fileTabStore, useFileTabStore } from "../../stores/fileTabStore";
import { FileViewer } from "../../viewers/FileViewer";
import { useLatch } from "../../shared/useLatch";
import { FileTree } from "../workbench/FileTree";
import { TabBar } from "../workbench/TabBar";
import { useFileTree } from "../workbench/useFileTree";
import { useWorkbenchKeys } from "../workbench/useWorkbenchKeys";

function EmptyChoice({ icon: Icon, title, hint, shortcut, onClick }: { icon: typeof Target; title: string; hint: string; shortcut?: string; onClick(): void }) {
  return (
    <button
      type="button"
      className="flex w-full max-w-[320px] items-center gap-3 rounded-lg border border-border bg-bg-elev px-4 py-3 text-left hover:bg-bg-hover"
      onClick={onClick}
    >
      <Icon size={20} className="shrink-0 text-ink-3" aria-hidden />
      <span className="min-w-0 flex-1">
        <span className="block text-[13.5px] font-medium text-ink">{title}</span>
        <span className="block text-[12px] text-ink-3">{hint}</span>
      </span>
      {shortcut && <kbd className="rounded-xs border border-border px-1.5 text-[11px] text-ink-4">{shortcut}</kbd>}
    </button>
  );
}

function EmptyState() {
  return (
    <div className="flex h-full flex-col items-center justify-center gap-3 p-6" data-workbench-empty="">
      <EmptyChoice
        icon={FolderTree}
        title="资源管理器"
        hint="浏览当前工作目录"
        shortcut={isMacShell() ? "⌘B" : "Ctrl+B"}
        onClick={() => fileTabStore.setShowTree(true)}
      />
      <EmptyChoice icon={Target} title="当前目标" hint="查看执行进度与状态" onClick={() => fileTabStore.openGoal()} />
    </div>
  );
}

function TreePane({ wide, shown }: { wide: boolean; shown: boolean }) {
  const tree = useFileTree();
  return (
    <div hidden={!shown} className={cn("min-h-0 shrink-0 border-r border-border-hairline", wide ? "w-full border-r-0" : "w-[15rem]")}>
      <FileTree tree={tree} />
    </div>
  );
}

export default function Workbench() {
  useWorkbenchKeys();
  const tab = useFileTabStore((s) => s.tabs.find((open) => open.path === s.activeTab) ?? null);
  const mode = useFileTabStore((s) => (s.activeTab === null ? undefined : s.viewerModes[s.activeTab]));
  const revision = useFileTabStore((s) => s.refreshVersion);
  const showTree = useFileTabStore((s) => s.showTree);
  const goalActive = tab?.path === GOAL_TAB.path;
  const treeShown = showTree && !goalActive;
  // Once shown, the tree stays mounted (its folders and search survive hiding), except beside the goal.
  const treeUsed = useLatch(treeShown);

  let body;
  if (goalActive) body = <GoalViewer />;
  else if (tab) body = <FileViewer tab={tab} mode={mode} revision={revision} />;
  else if (!treeShown) body = <EmptyState />;

  return (
    <section aria-label="工作台" className="flex h-full min-h-0 flex-col bg-bg" data-workbench="">
      <TabBar />
      <div className="flex min-h-0 flex-1">
        {treeUsed && !goalActive && <TreePane wide={!tab} shown={treeShown} />}
        {body && (
          <div className="min-h-0 min-w-0 flex-1" data-workbench-tab={tab?.path}>
            {body}
          </div>
        )}
      </div>
    </section>
  );
}
