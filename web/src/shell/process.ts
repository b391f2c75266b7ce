import { invokePlugin } from "./core";

export function exitApp(code = 0): Promise<void> {
  return invokePlugin<void>("process", "exit", { code });
}

/** Starts the application anew (after an installed update). */
export function relaunch(): Promise<void> {
  return invokePlugin<void>("process", "restart");
}
