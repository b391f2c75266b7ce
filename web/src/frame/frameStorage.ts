// What the frame keeps in local storage: whether the sidebar is hidden, and the
// file panel's width. Unreadable or out-of-range values give the defaults, and a
// storage that refuses writes is left alone.

export const SIDEBAR_HIDDEN_KEY = "sidebar-hidden";
export const OLD_SIDEBAR_HIDDEN_KEY = "sidebar-collapsed";
export const WORKBENCH_WIDTH_KEY = "workbench-width";

export const FILE_PANEL_MIN = 320;
export const FILE_PANEL_MAX = 900;
export const FILE_PANEL_DEFAULT = 480;

type ReadableStorage = Pick<Storage, "getItem">;
type WritableStorage = Pick<Storage, "setItem">;

function pageStorage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

function read(storage: ReadableStorage | null, key: string): string | null {
  try {
    return storage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function write(storage: WritableStorage | null, key: string, value: string): void {
  try {
    storage?.setItem(key, value);
  } catch {
    // Only later loads lose the value.
  }
}

export function readSidebarHidden(storage: ReadableStorage | null = pageStorage()): boolean {
  const stored = read(storage, SIDEBAR_HIDDEN_KEY);
  if (stored === "1" || stored === "0") return stored === "1";
  return read(storage, OLD_SIDEBAR_HIDDEN_KEY) === "1";
}

export function storeSidebarHidden(hidden: boolean, storage: WritableStorage | null = pageStorage()): void {
  write(storage, SIDEBAR_HIDDEN_KEY, hidden ? "1" : "0");
}

export function readFilePanelWidth(storage: ReadableStorage | null = pageStorage()): number {
  const stored = read(storage, WORKBENCH_WIDTH_KEY);
  const width = stored === null || stored.trim() === "" ? NaN : Number(stored);
  return Number.isFinite(width) && width >= FILE_PANEL_MIN && width <= FILE_PANEL_MAX ? width : FILE_PANEL_DEFAULT;
}

export function storeFilePanelWidth(width: number, storage: WritableStorage | null = pageStorage()): void {
  write(storage, WORKBENCH_WIDTH_KEY, String(width));
}
