// The updater's check as the pages use it: outside the shell there is none, inside
// it the updater's module is loaded on first use.

import { isInShell } from "../shell/platform";
import type { DownloadEvent } from "../shell/updater";

export const UPDATE_CHECK_TIMEOUT_MS = 20000;

/** A newer release, with the download and installation bound to its registration. */
export interface AppUpdate {
  currentVersion: string;
  version: string;
  date: string | null;
  body: string | null;
  rawJson: unknown;
  downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void>;
}

let updaterModule: Promise<typeof import("../shell/updater")> | null = null;

/** The newer release, or null when there is none or the page is not in the shell; failures reject. */
export async function checkAppUpdate(): Promise<AppUpdate | null> {
  if (!isInShell()) return null;
  updaterModule ??= import("../shell/updater");
  const { checkForUpdate, downloadAndInstall } = await updaterModule;
  const record = await checkForUpdate(UPDATE_CHECK_TIMEOUT_MS);
  if (!record) return null;
  const { rid, currentVersion, version, date, body, rawJson } = record;
  return {
    currentVersion,
    version,
    date,
    body,
    rawJson,
    downloadAndInstall: (onEvent) => downloadAndInstall(rid, onEvent),
  };
}
