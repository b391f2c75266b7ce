import { FolderGit2, Plus, RefreshCw } from "lucide-react";
import { useCallback, useRef, type RefObject } from "react";
import { cn } from "../../shared/cn";
import { ListStates, LoadingLine } from "../../shared/ListStates";
import { ROW_INDEX, useWindowedRows } from "../../shared/useWindowedRows";
import { useWorkStore, workStore, type WorkProject } from "../../stores/workStore";

const NOTE = "px-2 py-6 text-center text-[12.5px] text-ink-4";

/** A project row's height. */
const ROW_PX = 36;

/** The Work projects, with the buttons to create one and to reload them. */
export function ProjectList() {
  const projects = useWorkStore((s) => s.projects);
  const selected = useWorkStore((s) => s.selectedProjectId);
  const loading = useWorkStore((s) => s.loadingProjects);
  const projectError = useWorkStore((s) => s.projectError);
  const scroller = useRef<HTMLDivElement>(null);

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
      <div ref={scroller} className="min-h-0 flex-1 overflow-y-auto px-2 pb-2">
        <ListStates
          list={projects}
          error={projectError}
          loading={<LoadingLine className={NOTE} />}
          empty={<p className={NOTE}>还没有 Work 项目</p>}
        >
          {(list) => <ProjectRows projects={list} selected={selected} scroller={scroller} />}
        </ListStates>
      </div>
    </div>
  );
}

interface ProjectRowsProps {
  projects: readonly WorkProject[];
  selected: string;
  scroller: RefObject<HTMLElement>;
}

/** The project rows, of which only those near the view are drawn; the arrow keys, Home and End move through all. */
function ProjectRows({ projects, selected, scroller }: ProjectRowsProps) {
  const windowed = useWindowedRows({
    count: projects.length,
    scroller,
    estimate: ROW_PX,
    overscan: 8,
    getKey: useCallback((index: number) => projects[index]?.id ?? index, [projects]),
  });
  return (
    <div
      className="relative"
      style={{ height: windowed.total }}
      onKeyDown={(event) => windowed.moveByKey(event, (row) => row)}
      {...windowed.focusTracking}
    >
      {windowed.items.map((item) => {
        const project = projects[item.index];
        if (!project) return null;
        return (
          <button
            key={item.key}
            {...{ [ROW_INDEX]: item.index }}
            type="button"
            title={project.name}
            aria-current={project.id === selected || undefined}
            onClick={() =>
              project.id === selected ? void workStore.loadRequirements(project.id) : workStore.selectProject(project.id)
            }
            className={cn(
              "sidebar-project-item absolute inset-x-0 flex h-9 items-center gap-2 rounded-md px-2.5 text-left text-[13px]",
              project.id === selected ? "bg-bg-active text-ink" : "text-ink-2 hover:bg-bg-hover",
            )}
            style={{ top: item.start }}
          >
            <FolderGit2 aria-hidden size={14} className="shrink-0 text-ink-4" />
            <span className="min-w-0 flex-1 truncate">{project.name}</span>
          </button>
        );
      })}
    </div>
  );
}
