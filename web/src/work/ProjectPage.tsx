import { FolderOpen, Inbox, Plus, RefreshCw, SearchX, Trash2 } from "lucide-react";
import { useRef, useState, type ReactNode } from "react";
import { apiClient } from "../api";
import { Button } from "../shared/Button";
import { cn } from "../shared/cn";
import { ListStates } from "../shared/ListStates";
import { useWorkStore, workStore, type WorkProject, type WorkRequirement } from "../stores/workStore";
import { actionError } from "./actionError";
import { isFinishedStatus } from "./labels";
import { ProjectName } from "./ProjectName";
import { filterRequirements, NO_FILTERS, type RequirementFilters } from "./requirementFilters";
import { RequirementFiltersBar } from "./RequirementFiltersBar";
import { RequirementsTable } from "./RequirementsTable";
import { revealFolder } from "./revealFolder";

function NoRows({ icon, title, hint, action, onAction }: { icon: ReactNode; title: string; hint: string; action: string; onAction: () => void }) {
  return (
    <div className="flex flex-col items-center gap-2 py-16 text-center">
      <span className="text-ink-4">{icon}</span>
      <p className="text-[14px] font-medium text-ink">{title}</p>
      <p className="text-[12px] text-ink-3">{hint}</p>
      <Button size="sm" onClick={onAction}>
        {action}
      </Button>
    </div>
  );
}

/** A project's page: its name, counts and folder, the filters and the table of its requirements. */
export function ProjectPage({ project }: { project: WorkProject }) {
  const requirements = useWorkStore((s) => s.requirements);
  const all = requirements ?? [];
  const loading = useWorkStore((s) => s.loadingRequirements);
  const listError = useWorkStore((s) => s.requirementError);
  const [filters, setFilters] = useState<RequirementFilters>(NO_FILTERS);
  const [error, setError] = useState("");
  const [deletingProject, setDeletingProject] = useState(false);
  const [deletingId, setDeletingId] = useState("");
  const tableScroller = useRef<HTMLDivElement>(null);

  const shown = filterRequirements(all, filters);
  const finished = all.filter((r) => isFinishedStatus(r.status)).length;
  const workDir = project.work_dir ?? "";

  const deleteProject = async () => {
    if (!window.confirm(`删除项目「${project.name}」及其所有需求？`)) return;
    setDeletingProject(true);
    setError("");
    try {
      await apiClient.work.deleteProject(project.id);
      workStore.removeProject(project.id);
    } catch (failure) {
      setError(actionError(failure, "删除项目失败，请稍后重试"));
      setDeletingProject(false);
    }
  };

  const deleteRequirement = async (requirement: WorkRequirement) => {
    if (!window.confirm(`确认删除需求「${requirement.title ?? ""}」？`)) return;
    setDeletingId(requirement.id);
    setError("");
    try {
      await apiClient.work.deleteRequirement(requirement.id);
      workStore.removeRequirement(requirement.id);
    } catch (failure) {
      setError(actionError(failure, "删除需求失败，请稍后重试"));
    } finally {
      setDeletingId("");
    }
  };

  const newRequirement = () => workStore.setCreateRequirementOpen(true);

  return (
    <div className="flex h-full min-h-0 flex-col gap-4 px-6 py-5" data-project-page={project.id}>
      <header className="flex items-start gap-3">
        <div className="min-w-0 flex-1">
          <ProjectName project={project} onError={setError} />
          <div className="mt-1.5 flex flex-wrap items-center gap-x-3 gap-y-1 text-[12px] text-ink-3">
            {requirements && (
              <>
                <span>{requirements.length} 项需求</span>
                <span className="inline-flex items-center gap-1">
                  <span aria-hidden className="h-1.5 w-1.5 rounded-full bg-ok" />
                  {finished} 已完成
                </span>
              </>
            )}
            {project.description && <span className="truncate">{project.description}</span>}
            <button
              type="button"
              title="在文件管理器中打开项目目录"
              className="inline-flex min-w-0 items-center gap-1 font-mono hover:text-ink"
              onClick={() => void revealFolder(workDir, setError)}
            >
              <FolderOpen aria-hidden size={12} />
              <span className="truncate">{workDir}</span>
            </button>
          </div>
        </div>
        <Button size="sm" variant="ghost" title="刷新" aria-label="刷新" onClick={() => void workStore.loadRequirements(project.id)}>
          <RefreshCw aria-hidden size={13} className={cn(loading && "animate-spin")} />
        </Button>
        <Button size="sm" variant="ghost" title="删除项目" aria-label="删除项目" disabled={deletingProject} onClick={() => void deleteProject()}>
          <Trash2 aria-hidden size={13} />
        </Button>
        <Button size="sm" variant="primary" onClick={newRequirement}>
          <Plus aria-hidden size={13} />
          新建需求
        </Button>
      </header>
      {(error || listError) && (
        <p role="alert" className="text-[12px] text-err">
          {error || listError}
        </p>
      )}
      <RequirementFiltersBar filters={filters} onChange={setFilters} counts={requirements && { shown: shown.length, total: requirements.length }} />
      <div ref={tableScroller} className="min-h-0 flex-1 overflow-auto [container-type:inline-size]">
        <ListStates
          list={requirements}
          error={listError}
          empty={<NoRows icon={<Inbox size={28} />} title="还没有需求" hint="从一个清晰的问题或目标开始" action="新建需求" onAction={newRequirement} />}
        >
          {() =>
            shown.length > 0 ? (
              <RequirementsTable
                requirements={shown}
                scroller={tableScroller}
                deletingId={deletingId}
                onOpen={(id) => workStore.selectRequirement(id)}
                onDelete={(r) => void deleteRequirement(r)}
              />
            ) : (
              <NoRows icon={<SearchX size={28} />} title="没有匹配的需求" hint="尝试调整搜索词或筛选条件" action="重置筛选" onAction={() => setFilters(NO_FILTERS)} />
            )
          }
        </ListStates>
      </div>
    </div>
  );
}
