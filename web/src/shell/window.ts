import { invokePlugin } from "./core";

/** Window operations; without a label they act on the calling page's window. */
export const shellWindow = {
  minimize: (label?: string) => invokePlugin<void>("window", "minimize", { label }),
  toggleMaximize: (label?: string) => invokePlugin<void>("window", "toggle_maximize", { label }),
  close: (label?: string) => invokePlugin<void>("window", "close", { label }),
  isMaximized: (label?: string) => invokePlugin<boolean>("window", "is_maximized", { label }),
  setFocus: (label?: string) => invokePlugin<void>("window", "set_focus", { label }),
  startDragging: (label?: string) => invokePlugin<void>("window", "start_dragging", { label }),
  getAllWindows: () => invokePlugin<string[]>("window", "get_all_windows"),
};
