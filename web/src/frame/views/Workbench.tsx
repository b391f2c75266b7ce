import { RotateCw } from "lucide-react";
import GoalViewer from "../../chat/goal/GoalViewer";
import { GOAL_TAB } from "../../stores/fileTabs";
import { fileTabStore, useFileTabStore } from "../../stores/fileTabStore";
import { FileViewer } from "../../viewers/FileViewer";
import { ViewPlaceholder } from "./ViewPlaceholder";

/** The open file tab in its viewer, with a button that reads the file again. */
export default function Workbench() {
  const tab = useFileTabStore((s) => s.tabs.find((open) => open.path === s.activeTab) ?? null);
  const mode = useFileTabStore((s) => (s.activeTab === null ? undefined : s.viewerModes[s.activeTab]));
  const revision = useFileTabStore((s) => s.refreshVersion);
  if (tab === null) return <ViewPlaceholder title="文件" />;
  if (tab.path === GOAL_TAB.path) {
    return (
      <section aria-label={tab.name} className="h-full min-h-0">
        <GoalViewer />
      </section>
    );
  }
  return (
    <section aria-label={tab.name} className="flex h-full min-h-0 flex-col" data-workbench-tab={tab.path}>
      <header className="flex h-9 shrink-0 items-center gap-2 border-b border-border-hairline px-3 text-[12.5px] text-ink-2">
        <span className="truncate" title={tab.path}>
          {tab.name}
        </span>
        <button
          type="button"
          aria-label="刷新文件内容"
          title="刷新文件内容"
          className="ml-auto rounded-xs p-1 text-ink-4 hover:bg-bg-hover hover:text-ink-2"
          onClick={() => fileTabStore.refreshFiles()}
        >
          <RotateCw size={13} />
        </button>
      </header>
      <div className="min-h-0 flex-1">
        <FileViewer tab={tab} mode={mode} revision={revision} />
      </div>
    </section>
  );
}
