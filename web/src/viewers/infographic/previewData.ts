// The data of a preview window: made and stored by the opener, found again by the preview page.

import { apiClient, getApiBase } from "../../api";
import { openPreviewWindow } from "./previewWindow";

export interface PreviewData {
  syntax: string;
  theme: "light" | "dark";
  title: string;
}

const STORAGE_PREFIX = "korvel:ig-preview:";

const randomBase36 = (count: number) =>
  Array.from({ length: count }, () => Math.floor(Math.random() * 36).toString(36)).join("");

const localToken = () => `local-${Date.now().toString(36)}-${randomBase36(8)}`;

function readRecord(value: unknown): PreviewData {
  const record = typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
  const title = typeof record.title === "string" && record.title !== "" ? record.title : "Infographic";
  return { syntax: typeof record.syntax === "string" ? record.syntax : "", theme: record.theme === "dark" ? "dark" : "light", title };
}

async function serverToken(data: PreviewData): Promise<string> {
  try {
    const answer = (await apiClient.createInfographicPreview(data)) as { token?: unknown } | null;
    return typeof answer?.token === "string" && answer.token.trim() !== "" ? answer.token : localToken();
  } catch {
    return localToken();
  }
}

/** Opens the preview window of a source; the data is kept in local storage as well. */
export async function openPreview(data: PreviewData): Promise<void> {
  if (data.syntax.trim() === "") throw new Error("信息图源码为空，无法打开预览窗口");
  const token = await serverToken(data);
  try {
    window.localStorage.setItem(STORAGE_PREFIX + token, JSON.stringify(data));
  } catch {
    // Without local storage the preview page asks the server.
  }
  await openPreviewWindow({ token, title: data.title, label: `ig-preview-${token.slice(0, 12)}` });
}

function storedPreview(token: string): PreviewData | null {
  try {
    const record = readRecord(JSON.parse(window.localStorage.getItem(STORAGE_PREFIX + token) ?? "null"));
    return record.syntax.trim() === "" ? null : record;
  } catch {
    return null;
  }
}

/** The preview of a token: the local copy, else the server's record. */
export async function loadPreview(token: string): Promise<PreviewData> {
  let data = storedPreview(token);
  if (!data) {
    try {
      data = readRecord(await apiClient.getInfographicPreviewData(token));
    } catch (error) {
      const base = getApiBase();
      const message = error instanceof Error ? error.message : String(error);
      throw new Error(base ? `无法加载预览（API ${base}）。${message}` : `无法加载预览（未解析到后端地址）。${message}`);
    }
  }
  if (data.syntax.trim() === "") throw new Error("预览数据为空");
  return data;
}
