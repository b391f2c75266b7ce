// Writing an edited source: queued per path; a write that is still the newest one and
// matches the stored draft makes the path clean again.

import { apiClient } from "../../api";
import { fileTabStore } from "../../stores/fileTabStore";
import { queueWrite } from "./saveQueue";

/** Writes the text; true when the path was made clean by it. */
export function writeSource(path: string, text: string, isNewest: () => boolean): Promise<boolean> {
  return queueWrite(path, () => apiClient.fsWrite(path, text)).then(() => {
    if (!isNewest() || fileTabStore.getState().drafts[path] !== text) return false;
    fileTabStore.setDraft(path, null);
    fileTabStore.setPathDirty(path, false);
    return true;
  });
}

export const errorText = (error: unknown, fallback: string) => (error instanceof Error && error.message !== "" ? error.message : fallback);
