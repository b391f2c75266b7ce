// Preview windows: a web-view window of the shell, else a browser window.

import { listen, ShellEvents, type Unlisten } from "../../shell/event";
import { isInShell } from "../../shell/platform";
import { openUrl } from "../../shell/shell";
import { createWebviewWindow } from "../../shell/webview";
import { shellWindow } from "../../shell/window";

/** A shell window that reports neither creation nor failure within this time counts as opened. */
const WINDOW_SILENCE_MS = 1_500;
const WIDTH = 1280;
const HEIGHT = 900;

export interface PreviewWindowRequest {
  token: string;
  title?: string;
  label?: string;
}

/** The window's label: the given one or "ig-preview-" and the token's start, in the characters the shell allows. */
export function previewLabel(token: string, label?: string): string {
  const raw = label && label !== "" ? label : `ig-preview-${token.slice(0, 12)}`;
  return raw.replace(/[^A-Za-z0-9/:_-]/g, "-").slice(0, 64);
}

/** The page's own address, without query and fragment, showing the preview of `token`. */
export function previewAddress(token: string, current: string): string {
  try {
    const address = new URL(current);
    address.search = "";
    address.hash = "";
    address.searchParams.set("infographicPreview", token);
    return address.toString();
  } catch {
    return `/?infographicPreview=${encodeURIComponent(token)}`;
  }
}

/** Creates the window and waits for its created event, its error event, or the silence. */
async function createShellWindow(label: string, token: string, title: string): Promise<void> {
  const stops: Unlisten[] = [];
  let timer: ReturnType<typeof setTimeout> | undefined;
  try {
    await new Promise<void>((resolve, reject) => {
      const failed = (payload: unknown) => reject(new Error(typeof payload === "string" && payload !== "" ? payload : "无法创建预览窗口"));
      void (async () => {
        stops.push(await listen(ShellEvents.windowCreated, () => resolve(), label));
        stops.push(await listen<unknown>(ShellEvents.windowError, (event) => failed(event.payload), label));
        timer = setTimeout(resolve, WINDOW_SILENCE_MS);
        await createWebviewWindow({
          label,
          url: `index.html?infographicPreview=${encodeURIComponent(token)}`,
          title: title || "Infographic",
          width: WIDTH,
          height: HEIGHT,
          minWidth: 640,
          minHeight: 480,
          center: true,
          focus: true,
          resizable: true,
          decorations: true,
        });
      })().catch(reject);
    });
  } finally {
    clearTimeout(timer);
    for (const stop of stops) void stop().catch(() => undefined);
  }
}

async function openInShell(label: string, request: PreviewWindowRequest, address: string): Promise<void> {
  try {
    const labels = await shellWindow.getAllWindows();
    if (labels.includes(label)) return await shellWindow.setFocus(label);
    await createShellWindow(label, request.token, request.title ?? "");
  } catch (error) {
    console.warn("[infographic] 预览窗口创建失败，改用系统浏览器打开：", error);
    try {
      await openUrl(address);
    } catch (fallbackError) {
      console.warn("[infographic] 系统浏览器也无法打开预览：", fallbackError);
      throw new Error("无法创建预览窗口");
    }
  }
}

function openInBrowser(label: string, address: string): void {
  // Opened blank first, so that a refusal shows (a window opened with "noopener" is never handed
  // back); then cut loose and sent on by a link of its own, which names no referrer.
  const opened = window.open("", label || "_blank", `width=${WIDTH},height=${HEIGHT}`);
  if (!opened) throw new Error("浏览器拦截了弹窗，请允许本站弹窗后重试");
  opened.opener = null;
  const link = opened.document.createElement("a");
  link.href = address;
  link.rel = "noopener noreferrer";
  link.click();
  opened.focus();
}

/** Shows the preview of a token in a window of its own; completes once it is shown or the fallback was taken. */
export async function openPreviewWindow(request: PreviewWindowRequest): Promise<void> {
  const token = request.token.trim();
  if (token === "") throw new Error("预览 token 无效");
  const label = previewLabel(token, request.label);
  const address = previewAddress(token, window.location.href);
  if (isInShell()) await openInShell(label, { ...request, token }, address);
  else openInBrowser(label, address);
}

/** Closes the preview window: through the shell, else the browser; a window left open shows the application. */
export async function closePreviewWindow(): Promise<void> {
  if (isInShell()) {
    try {
      return await shellWindow.close();
    } catch (error) {
      console.warn("[infographic] 关闭预览窗口失败：", error);
    }
  }
  window.close();
  setTimeout(() => {
    if (!window.closed) window.location.href = window.location.pathname;
  }, 100);
}
