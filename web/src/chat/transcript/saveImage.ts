// Saving an image to the user's disk: the shell's save dialog with the server
// writing the file, else the browser's save-file picker, else a download link.

import { apiClient } from "../../api";
import { isInShell } from "../../shell/platform";
import { saveDialog, type DialogFilter } from "../../shell/dialog";

const FILTERS: Record<string, DialogFilter> = {
  png: { name: "PNG Image", extensions: ["png"] },
  jpg: { name: "JPEG Image", extensions: ["jpg", "jpeg"] },
  webp: { name: "WebP Image", extensions: ["webp"] },
  gif: { name: "GIF Image", extensions: ["gif"] },
  svg: { name: "SVG Image", extensions: ["svg"] },
};

/** The file-type filter of an image name; a name without extension counts as png. */
export function imageFilterFor(name: string): DialogFilter {
  const dot = name.lastIndexOf(".");
  const raw = dot === -1 ? "png" : name.slice(dot + 1).toLowerCase();
  const extension = raw === "jpeg" ? "jpg" : raw;
  return FILTERS[extension] ?? { name: "Image", extensions: [extension] };
}

const MIME: Record<string, string> = { png: "image/png", jpg: "image/jpeg", webp: "image/webp", gif: "image/gif", svg: "image/svg+xml" };

async function blobOf(source: string): Promise<Blob> {
  const answer = await fetch(source);
  if (!answer.ok) throw new Error(`HTTP ${answer.status}`);
  return answer.blob();
}

function dataUrlOf(blob: Blob): Promise<string> {
  return new Promise((done, fail) => {
    const reader = new FileReader();
    reader.onload = () => done(String(reader.result));
    reader.onerror = () => fail(reader.error);
    reader.readAsDataURL(blob);
  });
}

interface SavePicker {
  showSaveFilePicker?: (options: unknown) => Promise<{ createWritable(): Promise<{ write(data: Blob): Promise<void>; close(): Promise<void> }> }>;
}

function isUserAbort(error: unknown): boolean {
  return error instanceof DOMException && error.name === "AbortError";
}

/** Saves in the browser; false when the user cancelled the picker. */
async function saveInBrowser(source: string, name: string, filter: DialogFilter): Promise<boolean> {
  const blob = await blobOf(source);
  const picker = (window as unknown as SavePicker).showSaveFilePicker;
  if (picker) {
    try {
      const accept = { [MIME[filter.extensions[0] ?? "png"] ?? "image/*"]: filter.extensions.map((ext) => `.${ext}`) };
      const handle = await picker({ suggestedName: name, types: [{ description: filter.name, accept }] });
      const writable = await handle.createWritable();
      await writable.write(blob);
      await writable.close();
      return true;
    } catch (error) {
      if (isUserAbort(error)) return false;
    }
  }
  const address = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = address;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(address), 1_000);
  return true;
}

/** Saves the image at `source` under a name the user picks, `name` by default; false when the user cancelled. */
export async function saveImage(source: string, name: string): Promise<boolean> {
  const filter = imageFilterFor(name);
  if (isInShell()) {
    let path: string | null;
    try {
      path = await saveDialog({ defaultPath: name, filters: [filter] });
    } catch {
      return saveInBrowser(source, name, filter);
    }
    if (path === null) return false;
    await apiClient.fsWriteDataUrl(path, await dataUrlOf(await blobOf(source)));
    return true;
  }
  return saveInBrowser(source, name, filter);
}
