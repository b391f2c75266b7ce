// The rendered picture: onto the clipboard, or saved through the shell's dialog or the browser.

import { apiClient } from "../../api";
import { saveDialog } from "../../shell/dialog";
import { isInShell } from "../../shell/platform";
import { pictureBeside, pictureName } from "./names";

function blobOf(dataUrl: string): Blob {
  const comma = dataUrl.indexOf(",");
  const head = dataUrl.slice(0, comma);
  const body = dataUrl.slice(comma + 1);
  const type = /^data:([^;,]*)/.exec(head)?.[1] || "image/png";
  const bytes = head.endsWith(";base64")
    ? Uint8Array.from(atob(body), (char) => char.charCodeAt(0))
    : new TextEncoder().encode(decodeURIComponent(body));
  return new Blob([bytes], { type });
}

async function copyImage(dataUrl: string): Promise<boolean> {
  if (typeof ClipboardItem === "undefined" || !navigator.clipboard?.write) return false;
  try {
    await navigator.clipboard.write([new ClipboardItem({ "image/png": blobOf(dataUrl) })]);
    return true;
  } catch {
    return false;
  }
}

/** Puts the picture on the clipboard; where it takes no images, its data URL as text. */
export async function copyPicture(dataUrl: string): Promise<void> {
  if (await copyImage(dataUrl)) return;
  try {
    await navigator.clipboard.writeText(dataUrl);
  } catch {
    throw new Error("当前环境不支持剪贴板");
  }
}

export interface SavedPicture {
  completed: boolean;
  path?: string;
}

const FILTERS: Record<string, { name: string; extensions: string[] }> = {
  png: { name: "PNG Image", extensions: ["png"] },
  svg: { name: "SVG Image", extensions: ["svg"] },
};

function download(dataUrl: string, name: string): void {
  const address = URL.createObjectURL(blobOf(dataUrl));
  const link = document.createElement("a");
  link.href = address;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(address), 1_000);
}

const writeBeside = (dataUrl: string, source: string, format: string) =>
  apiClient.fsWriteDataUrl(pictureBeside(source, format), dataUrl).then(String);

/** Saves the picture of the source at `source`; the result tells where it was written. */
export async function savePicture(dataUrl: string, source: string, format: "png" | "svg"): Promise<SavedPicture> {
  const name = pictureName(source, format);
  if (!isInShell()) {
    download(dataUrl, name);
    const path = await writeBeside(dataUrl, source, format).catch(() => undefined);
    return path === undefined ? { completed: true } : { completed: true, path };
  }
  try {
    const chosen = await saveDialog({ defaultPath: name, filters: [FILTERS[format] as { name: string; extensions: string[] }] });
    if (chosen === null) return { completed: false };
    return { completed: true, path: String(await apiClient.fsWriteDataUrl(chosen, dataUrl)) };
  } catch {
    const path = await writeBeside(dataUrl, source, format);
    await apiClient.fsReveal(path).catch(() => undefined);
    return { completed: true, path };
  }
}
