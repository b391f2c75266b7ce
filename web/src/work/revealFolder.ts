import { apiClient } from "../api";
import { actionError } from "./actionError";

/** Shows a project's folder in the system file manager; a failure goes to `onError`. */
export async function revealFolder(path: string, onError: (message: string) => void): Promise<void> {
  try {
    await apiClient.fsReveal(path);
  } catch (error) {
    onError(actionError(error, "无法打开项目目录"));
  }
}
