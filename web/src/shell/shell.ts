import { invokePlugin } from "./core";

/** Opens an http, https or mailto address in the desktop's handler. */
export function openUrl(address: string): Promise<void> {
  return invokePlugin<void>("shell", "open", { path: address });
}
