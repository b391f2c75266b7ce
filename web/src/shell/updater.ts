import { createChannel, invokePlugin } from "./core";

/** What the updater's check answers for a newer release. */
export interface UpdateRecord {
  rid: number;
  currentVersion: string;
  version: string;
  date: string | null;
  body: string | null;
  rawJson: unknown;
}

export type DownloadEvent =
  | { event: "Started"; data: { contentLength?: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

/** The newer release, or null when the installed version is current. */
export function checkForUpdate(timeoutMs = 20000): Promise<UpdateRecord | null> {
  return invokePlugin<UpdateRecord | null>("updater", "check", { timeout: timeoutMs });
}

export function downloadAndInstall(rid: number, onEvent: (event: DownloadEvent) => void): Promise<void> {
  return invokePlugin<void>("updater", "download_and_install", { rid, onEvent: createChannel(onEvent) });
}
