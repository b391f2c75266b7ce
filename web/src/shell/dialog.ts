import { invokePlugin } from "./core";

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  title?: string;
  directory?: boolean;
  multiple?: boolean;
  defaultPath?: string;
  filters?: DialogFilter[];
}

export interface SaveDialogOptions {
  title?: string;
  defaultPath?: string;
  filters?: DialogFilter[];
}

/** A path, a list of paths (multiple), or null when cancelled. */
export function openDialog(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
  return invokePlugin<string | string[] | null>("dialog", "open", { options });
}

/** The chosen path, or null when cancelled. */
export function saveDialog(options: SaveDialogOptions = {}): Promise<string | null> {
  return invokePlugin<string | null>("dialog", "save", { options });
}

export interface MessageOptions {
  title?: string;
  kind?: "info" | "warning" | "error";
  okLabel?: string;
  cancelLabel?: string;
}

/** Shows a message; true when the user confirmed. */
export function message(text: string, options: MessageOptions = {}): Promise<boolean> {
  return invokePlugin<boolean>("dialog", "message", { message: text, ...options });
}
