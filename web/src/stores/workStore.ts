// The Work view's state: projects, the selected project's requirements, the
// selections and the two create dialogs' flags. A list is null until its first answer
// (the requirements: for the selected project), so that no view calls it empty before.

import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { createStore, useStore } from "./createStore";

export interface WorkProject {
  id: string;
  name: string;
  description?: string;
  work_dir?: string;
  [field: string]: unknown;
}

export interface WorkRequirement {
  id: string;
  project_id?: string;
  title?: string;
  status?: string;
  [field: string]: unknown;
}

export interface WorkState {
  projects: WorkProject[] | null;
  selectedProjectId: string;
  loadingProjects: boolean;
  projectError: string;
  createOpen: boolean;
  requirements: WorkRequirement[] | null;
  selectedRequirementId: string;
  loadingRequirements: boolean;
  requirementError: string;
  createRequirementOpen: boolean;
}

export const initialWorkState: WorkState = {
  projects: null,
  selectedProjectId: "",
  loadingProjects: false,
  projectError: "",
  createOpen: false,
  requirements: null,
  selectedRequirementId: "",
  loadingRequirements: false,
  requirementError: "",
  createRequirementOpen: false,
};

export type WorkApi = Pick<typeof apiClient.work, "listProjects" | "listRequirements">;

function recordsWithId<T extends { id: string }>(answer: unknown): T[] {
  if (!Array.isArray(answer)) throw new Error("列表格式错误");
  return answer.filter((item): item is T => isRecord(item) && typeof item.id === "string");
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** `preferred` when the list has it, else the first id, else empty. */
function pickId(list: readonly { id: string }[], preferred: string, fallbackToFirst: boolean): string {
  if (preferred !== "" && list.some((item) => item.id === preferred)) return preferred;
  return fallbackToFirst ? (list[0]?.id ?? "") : "";
}

/** A project not yet asked for its requirements. */
const NO_REQUIREMENTS: Pick<WorkState, "requirements" | "selectedRequirementId"> = {
  requirements: null,
  selectedRequirementId: "",
};

export function createWorkStore(api: WorkApi, initial: WorkState = initialWorkState) {
  const store = createStore<WorkState>(initial);
  const { getState, setState } = store;
  let requirementRequest = 0;

  /** The project selection; a different project starts without requirements. */
  const selection = (id: string): Partial<WorkState> =>
    id === getState().selectedProjectId ? {} : { selectedProjectId: id, ...NO_REQUIREMENTS };

  return {
    ...store,
    setCreateOpen: (flag: boolean) => setState({ createOpen: flag }),
    setCreateRequirementOpen: (flag: boolean) => setState({ createRequirementOpen: flag }),
    selectProject: (id: string) => setState({ selectedProjectId: id, ...NO_REQUIREMENTS }),

    async loadProjects(preferred?: string) {
      setState({ loadingProjects: true, projectError: "" });
      try {
        const projects = recordsWithId<WorkProject>(await api.listProjects());
        const chosen = pickId(projects, preferred ?? getState().selectedProjectId, true);
        setState({ projects, ...selection(chosen) });
      } catch (error) {
        setState({ projectError: messageOf(error) });
      } finally {
        setState({ loadingProjects: false });
      }
    },

    addProject(project: WorkProject) {
      setState((s) => ({
        projects: [project, ...(s.projects ?? []).filter((p) => p.id !== project.id)],
        selectedProjectId: project.id,
        ...NO_REQUIREMENTS,
      }));
    },

    replaceProject(project: WorkProject) {
      setState((s) => ({ projects: s.projects?.map((p) => (p.id === project.id ? project : p)) ?? null }));
    },

    removeProject(id: string) {
      setState((s) => {
        const projects = s.projects?.filter((p) => p.id !== id) ?? null;
        if (s.selectedProjectId !== id) return { projects };
        return { projects, selectedProjectId: projects?.[0]?.id ?? "", ...NO_REQUIREMENTS };
      });
    },

    selectRequirement: (id: string) => setState({ selectedRequirementId: id }),

    async loadRequirements(projectId: string, preferred?: string) {
      const request = ++requirementRequest;
      setState({ loadingRequirements: true, requirementError: "" });
      const current = () => request === requirementRequest && getState().selectedProjectId === projectId;
      try {
        const requirements = recordsWithId<WorkRequirement>(await api.listRequirements(projectId));
        if (current()) {
          const chosen = pickId(requirements, preferred ?? getState().selectedRequirementId, false);
          setState({ requirements, selectedRequirementId: chosen });
        }
      } catch (error) {
        if (current()) setState({ requirementError: messageOf(error) });
      } finally {
        if (request === requirementRequest) setState({ loadingRequirements: false });
      }
    },

    upsertRequirement(requirement: WorkRequirement) {
      setState((s) =>
        s.requirements?.some((r) => r.id === requirement.id)
          ? { requirements: s.requirements.map((r) => (r.id === requirement.id ? requirement : r)) }
          : { requirements: [requirement, ...(s.requirements ?? [])], selectedRequirementId: requirement.id },
      );
    },

    removeRequirement(id: string) {
      setState((s) => {
        const requirements = s.requirements?.filter((r) => r.id !== id) ?? null;
        if (s.selectedRequirementId !== id) return { requirements };
        return { requirements, selectedRequirementId: requirements?.[0]?.id ?? "" };
      });
    },
  };
}

export type WorkStore = ReturnType<typeof createWorkStore>;

export const workStore = createWorkStore(apiClient.work);

export function useWorkStore<T>(selector: (state: WorkState) => T): T {
  return useStore(workStore, selector);
}
