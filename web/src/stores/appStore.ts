// The page-wide state not tied to one view: the view shown, the administration
// page, the model catalogue with the current model and its switching, and whether a
// newer release exists. The catalogue is null until its first answer.

import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { checkAppUpdate, type AppUpdate } from "./checkAppUpdate";
import { createStore, useStore } from "./createStore";
import { runWhenIdle } from "./idle";
import type { View } from "./pageAddress";

export interface ModelInfo {
  id: string;
  multimodal?: boolean;
  context_window?: number;
  [field: string]: unknown;
}

export interface ModelGroup {
  provider: string;
  models: ModelInfo[];
  [field: string]: unknown;
}

export interface AppState {
  view: View;
  returnView: View;
  adminMenu: string;
  modelGroups: ModelGroup[] | null;
  /** The last failed catalogue load's message; empty after a good one. */
  modelGroupsError: string;
  currentModel: string;
  currentProvider: string;
  modelSwitching: boolean;
  updateAvailable: boolean;
  latestVersion: string;
}

export const initialAppState: AppState = {
  view: "chat",
  returnView: "chat",
  adminMenu: "sop",
  modelGroups: null,
  modelGroupsError: "",
  currentModel: "",
  currentProvider: "",
  modelSwitching: false,
  updateAvailable: false,
  latestVersion: "",
};

interface Selection {
  model: string;
  provider: string;
}

export interface AppStoreDeps {
  api: Pick<typeof apiClient, "getModels" | "setModel">;
  /** Null outside the shell or without a newer release. */
  checkUpdate: () => Promise<Pick<AppUpdate, "version"> | null>;
  runWhenIdle: (task: () => void) => void;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

export function createAppStore(deps: AppStoreDeps, initial: AppState = initialAppState) {
  const store = createStore<AppState>(initial);
  const { getState, setState } = store;
  let confirmed: Selection | null = null;
  let pending: Selection | null = null;
  let switchTask: Promise<void> | null = null;
  let catalogueLoad: Promise<void> | null = null;
  let appliedGroupsText = "";

  const switchInProgress = () => getState().modelSwitching || pending !== null;

  async function fetchCatalogue(): Promise<void> {
    try {
      const answer = await deps.api.getModels();
      const groups = isRecord(answer) && Array.isArray(answer.groups) ? (answer.groups as ModelGroup[]) : [];
      const current = isRecord(answer) ? text(answer.current) : "";
      const currentProvider = isRecord(answer) ? text(answer.current_provider) : "";
      const changes: Partial<AppState> = { modelGroupsError: "" };
      const groupsText = JSON.stringify(groups);
      if (groupsText !== appliedGroupsText) {
        changes.modelGroups = groups;
        appliedGroupsText = groupsText;
      }
      const switching = switchInProgress();
      const state = getState();
      if (!switching && (current !== state.currentModel || currentProvider !== state.currentProvider)) {
        changes.currentModel = current;
        changes.currentProvider = currentProvider;
      }
      setState(changes);
      if (!switching) confirmed = { model: current, provider: currentProvider };
    } catch (error) {
      // The catalogue stays as it was.
      setState({ modelGroupsError: error instanceof Error ? error.message : String(error) });
    }
  }

  /** Sends the pending selections one at a time; rejects with the last request's error when it failed. */
  async function runSwitches(): Promise<void> {
    let lastError: unknown = null;
    while (pending !== null) {
      const choice: Selection = pending;
      pending = null;
      try {
        await deps.api.setModel(choice.model, choice.provider);
        confirmed = choice;
        lastError = null;
      } catch (error) {
        lastError = error;
        const state = getState();
        const showsChoice = state.currentModel === choice.model && state.currentProvider === choice.provider;
        if (pending === null && confirmed !== null && showsChoice) {
          setState({ currentModel: confirmed.model, currentProvider: confirmed.provider });
        }
      }
    }
    switchTask = null;
    setState({ modelSwitching: false });
    if (lastError !== null) throw lastError;
  }

  /** Loads the catalogue; calls while a load runs share its request. */
  function loadModels(): Promise<void> {
    catalogueLoad ??= fetchCatalogue().finally(() => {
      catalogueLoad = null;
    });
    return catalogueLoad;
  }

  /** The current model's record in the current provider's group. */
  function currentModelRecord(): ModelInfo | undefined {
    const { modelGroups, currentModel, currentProvider } = getState();
    return modelGroups?.find((g) => g.provider === currentProvider)?.models.find((m) => m.id === currentModel);
  }

  return {
    ...store,
    setView: (view: View) => setState({ view }),
    openAdmin() {
      const { view } = getState();
      if (view !== "admin") setState({ returnView: view, view: "admin" });
    },
    closeAdmin() {
      setState((s) => ({ view: s.returnView }));
      deps.runWhenIdle(() => void loadModels());
    },
    setAdminMenu: (key: string) => setState({ adminMenu: key }),
    /** What a completed check found: the newer version, or null when the installed one is current. */
    setUpdateFound: (version: string | null) =>
      setState({ updateAvailable: version !== null, latestVersion: version ?? "" }),

    loadModels,

    pickModel(model: string, provider: string): Promise<void> {
      const state = getState();
      if (!switchInProgress() && state.currentModel === model && state.currentProvider === provider) {
        return Promise.resolve();
      }
      setState({ currentModel: model, currentProvider: provider, modelSwitching: true });
      pending = { model, provider };
      switchTask ??= runSwitches();
      return switchTask;
    },

    currentModelIsMultimodal: () => currentModelRecord()?.multimodal === true,
    currentModelWindow: () => {
      const size = currentModelRecord()?.context_window;
      return typeof size === "number" ? size : 0;
    },

    async checkUpdate() {
      try {
        const update = await deps.checkUpdate();
        if (update) setState({ updateAvailable: true, latestVersion: update.version ?? "" });
      } catch {
        // The silent check leaves both fields as they were.
      }
    },
  };
}

export type AppStore = ReturnType<typeof createAppStore>;

export const appStore = createAppStore({ api: apiClient, checkUpdate: checkAppUpdate, runWhenIdle });

export function useAppStore<T>(selector: (state: AppState) => T): T {
  return useStore(appStore, selector);
}
