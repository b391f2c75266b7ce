import { invokePlugin } from "./core";

export interface WebviewWindowOptions {
  label: string;
  /** A path of the application, e.g. "/?igPreview=abc". */
  url: string;
  title?: string;
  width?: number;
  height?: number;
  minWidth?: number;
  minHeight?: number;
  center?: boolean;
  focus?: boolean;
  resizable?: boolean;
  decorations?: boolean;
}

/** Opens a new window on a page of the application. */
export function createWebviewWindow(options: WebviewWindowOptions): Promise<void> {
  return invokePlugin<void>("webview", "create_webview_window", { options });
}

/** Zooms the calling page's web view (1 = 100 %). */
export function setWebviewZoom(value: number, label?: string): Promise<void> {
  return invokePlugin<void>("webview", "set_webview_zoom", { value, label });
}
