import { FolderGit2, Plus, RefreshCw } from "lucide-react";
import { cn } from "../../shared/cn";
import { ListStates, LoadingLine } from "../../shared/ListStates";
import { useWorkStore, workStore } from "../../stores/workStore";

const NOTE = "px-2 py-6 text-center text-[12.5px] text-ink-4";

/** The Work projects, with the buttons to create one and to reload them. */
export function ProjectList() {
  const projects = useWorkStore((s) => s.projects);
  const selected = useWorkStore((s) => s.selectedProjectId);
  const loading = useWorkStore((s) => s.loadingProjects);
  const projectError = useWorkStore((s) => s.projectError);

  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <div className="flex items-center gap-1 px-3 pb-1 pt-2">
        <button
          type="button"
          onClick={() => workStore.setCreateOpen(true)}
          className="sidebar-primary-action flex h-8 flex-1 items-center gap-2 rounded-md px-2.5 text-[13px] text-ink-2 hover:bg-bg-hover"
        >
          <Plus aria-hidden size={14} />
          新建项目
        </button>
        <button
          type="button"
          title="刷新项目"
          aria-label="刷新项目"
          disabled={loading}
          onClick={() => void workStore.loadProjects()}
          className="ui-interactive flex h-8 w-8 items-center justify-center rounded-md text-ink-3 hover:bg-bg-hover disabled:opacity-60"
        >
          <RefreshCw aria-hidden size={13} className={cn(loading && "animate-spin")} />
        </button>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto px-2 pb-2">
        <ListStates
          list={projects}
          error={projectError}
          loading={<LoadingLine className={NOTE} />}
          empty={<p className={NOTE}>还没有 Work 项目</p>}
        >
          {(list) =>
            list.map((project) => (
              <button
                key={project.id}
                type="button"
                title={project.name}
                aria-current={project.id === selected || undefined}
                onClick={() =>
                  project.id === selected
                    ? void workStore.loadRequirements(project.id)
                    : workStore.selectProject(project.id)
                }
                className={cn(
                  "sidebar-project-item flex h-9 w-full items-center gap-2 rounded-md px-2.5 text-left text-[13px]",
                  project.id === selected ? "bg-bg-active text-ink" : "text-ink-2 hover:bg-bg-hover",
                )}
              >
                <FolderGit2 aria-hidden size={14} className="shrink-0 text-ink-4" />
                <span className="min-w-0 flex-1 truncate">{project.name}</span>
              </button>
            ))
          }
        </ListStates>
      </div>
    </div>
  );
}
