import GoalViewer from "../../chat/goal/GoalViewer";
import { GOAL_TAB } from "../../stores/fileTabs";
import { useFileTabStore } from "../../stores/fileTabStore";
import { ViewPlaceholder } from "./ViewPlaceholder";

export default function Workbench() {
  const goalOpen = useFileTabStore((s) => s.activeTab === GOAL_TAB.path);
  if (goalOpen) {
    return (
      <section aria-label={GOAL_TAB.name} className="h-full min-h-0">
        <GoalViewer />
      </section>
    );
  }
  return <ViewPlaceholder title="文件" />;
}
