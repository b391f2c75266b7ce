import GoalViewer from "../../chat/goal/GoalViewer";
import { GOAL_TAB } from "../../stores/fileTabs";
import { useFileTabStore } from "../../stores/fileTabStore";
import { FileViewer } from "../../viewers/FileViewer";
import { ViewPlaceholder } from "./ViewPlaceholder";

/** The open file tab in its viewer. */
export default function Workbench() {
  const tab = useFileTabStore((s) => s.tabs.find((open) => open.path === s.activeTab) ?? null);
  const mode = useFileTabStore((s) => (s.activeTab === null ? undefined : s.viewerModes[s.activeTab]));
  const revision = useFileTabStore((s) => s.refreshVersion);
  if (tab === null) return <ViewPlaceholder title="文件" />;
  return (
    <section aria-label={tab.name} className="h-full min-h-0" data-workbench-tab={tab.path}>
      {tab.path === GOAL_TAB.path ? <GoalViewer /> : <FileViewer tab={tab} mode={mode} revision={revision} />}
    </section>
  );
}
