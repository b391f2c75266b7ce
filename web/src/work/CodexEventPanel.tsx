import { FolderPlus } from "lucide-react";
import { useEffect } from "react";
import { Button } from "../shared/Button";
import { listPhase } from "../shared/listPhase";
import { LoadingLine } from "../shared/ListStates";
import { useWorkStore, workStore } from "../stores/workStore";
import { ProjectArea } from "./ProjectArea";

/** The Work view: "加载中…" until the projects first answer, the empty state without projects, else the selected project's area. */
export default function CodexEventPanel() {
  const projects = useWorkStore((s) => s.projects);
  const selectedId = useWorkStore((s) => s.selectedProjectId);
  const projectError = useWorkStore((s) => s.projectError);
  const project = projects?.find((p) => p.id === selectedId);

  useEffect(() => {
    void workStore.loadProjects();
  }, []);

  if (listPhase(projects, projectError) === "loading") return <LoadingLine className="flex h-full items-center justify-center text-[13px]" />;
  if (!project) {
    return (
      <div className="flex h-full flex-col items-center justify-center gap-2 text-center" data-work-empty>
        <FolderPlus aria-hidden size={32} className="text-ink-4" />
        <h1 className="text-[16px] font-semibold text-ink">创建 Work 项目</h1>
        <p className="text-[13px] text-ink-3">选择本地目录后即可创建需求并执行。</p>
        {projectError && (
          <p role="alert" className="text-[12px] text-err">
            {projectError}
          </p>
        )}
        <Button variant="primary" className="mt-2" onClick={() => workStore.setCreateOpen(true)}>
          创建项目
        </Button>
      </div>
    );
  }
  return <ProjectArea key={project.id} project={project} />;
}
