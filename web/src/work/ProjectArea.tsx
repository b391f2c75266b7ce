import { ChevronLeft } from "lucide-react";
import { useEffect } from "react";
import { Button } from "../shared/Button";
import { useWorkStore, workStore, type WorkProject } from "../stores/workStore";
import { ProjectPage } from "./ProjectPage";
import { RequirementPage } from "./requirement/RequirementPage";

/** One project: loads its requirements, then shows the selected requirement's page or the project page. */
export function ProjectArea({ project }: { project: WorkProject }) {
  const requirement = useWorkStore((s) => s.requirements?.find((r) => r.id === s.selectedRequirementId));

  useEffect(() => {
    void workStore.loadRequirements(project.id);
  }, [project.id]);

  if (!requirement) return <ProjectPage project={project} />;
  return (
    <div className="flex h-full min-h-0 flex-col">
      <nav className="flex h-10 shrink-0 items-center gap-2 border-b border-border-hairline px-4 text-[12px] text-ink-3">
        <Button size="sm" variant="ghost" onClick={() => workStore.selectRequirement("")}>
          <ChevronLeft aria-hidden size={13} />
          返回
        </Button>
        <span className="truncate">{project.name}</span>
        <span aria-hidden>/</span>
        <span className="truncate text-ink-2">{requirement.title || "未命名任务"}</span>
      </nav>
      <RequirementPage key={requirement.id} requirement={requirement} project={project} />
    </div>
  );
}
