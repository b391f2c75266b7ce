// The working folder of the open conversation. Before a conversation exists the
// chosen folder is a draft, which the conversation takes when it is created with it.

import { apiClient } from "../../api";
import { createStore, useStore } from "../../stores/createStore";

export interface WorkDirState {
  workDir: string;
  /** The conversation the folder belongs to; null for the draft. */
  loadedFor: string | null;
}

export type WorkDirApi = Pick<typeof apiClient, "getWorkdir" | "setWorkdir">;

const asText = (value: unknown) => (typeof value === "string" ? value : "");

export function createWorkDirStore(api: WorkDirApi) {
  const store = createStore<WorkDirState>({ workDir: "", loadedFor: null });
  // Answers of older requests are dropped.
  let sequence = 0;

  async function settle(thread: string, request: Promise<unknown>): Promise<void> {
    const mine = ++sequence;
    let workDir = "";
    try {
      workDir = asText(await request);
    } catch {
      // An unreadable folder counts as none.
    }
    if (mine === sequence && store.getState().loadedFor === thread) store.setState({ workDir });
  }

  return {
    ...store,
    /** Loads the folder of a conversation; without one the folder is empty. */
    load(thread: string | null): Promise<void> {
      if (thread === null) {
        sequence++;
        store.setState({ workDir: "", loadedFor: null });
        return Promise.resolve();
      }
      store.setState({ loadedFor: thread });
      return settle(thread, api.getWorkdir(thread));
    },
    /** Shows the folder at once; with a conversation the server's answer is taken. */
    select(path: string, thread: string | null): Promise<void> {
      store.setState({ workDir: path, loadedFor: thread });
      if (thread === null) {
        sequence++;
        return Promise.resolve();
      }
      return settle(thread, api.setWorkdir(thread, path));
    },
    clear(thread: string | null): Promise<void> {
      return this.select("", thread);
    },
    /** The draft folder becomes the new conversation's, which was created with it. */
    claimDraft(thread: string): void {
      if (store.getState().loadedFor === null) store.setState({ loadedFor: thread });
    },
  };
}

export type WorkDirStore = ReturnType<typeof createWorkDirStore>;

export const workDirStore = createWorkDirStore(apiClient);

export function useWorkDir<T>(selector: (state: WorkDirState) => T): T {
  return useStore(workDirStore, selector);
}
