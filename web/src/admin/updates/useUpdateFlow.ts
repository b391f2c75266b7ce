// The update page's flow: check, download and install with progress, then restart.

import { useCallback, useEffect, useRef, useState } from "react";
import { appStore } from "../../stores/appStore";
import { checkAppUpdate } from "../../stores/checkAppUpdate";
import { errorMessage } from "../errorText";
import type { Progress } from "./updateProgress";

export type UpdateState = "idle" | "checking" | "up-to-date" | "available" | "downloading" | "ready" | "error";

export interface ReleaseInfo {
  version: string;
  currentVersion: string;
  date: string | null;
  body: string | null;
}

export interface UpdateFlow {
  state: UpdateState;
  release: ReleaseInfo | null;
  progress: Progress | null;
  error: string;
  check: () => Promise<void>;
  install: () => Promise<void>;
}

/** The flow of one opening of the page; it checks at once when a newer release is already known. */
export function useUpdateFlow(checkAtOnce: boolean): UpdateFlow {
  const [state, setState] = useState<UpdateState>("idle");
  const [release, setRelease] = useState<ReleaseInfo | null>(null);
  const [progress, setProgress] = useState<Progress | null>(null);
  const [error, setError] = useState("");
  const shown = useRef(true);

  const fail = (failure: unknown) => {
    if (!shown.current) return;
    setError(errorMessage(failure));
    setState("error");
  };

  const check = useCallback(async () => {
    setState("checking");
    setError("");
    setProgress(null);
    setRelease(null);
    try {
      const update = await checkAppUpdate();
      if (!shown.current) return;
      appStore.setUpdateFound(update?.version ?? null);
      if (!update) return setState("up-to-date");
      const { version, currentVersion, date, body } = update;
      setRelease({ version, currentVersion, date, body });
      setState("available");
    } catch (failure) {
      fail(failure);
    }
  }, []);

  const install = useCallback(async () => {
    setState("downloading");
    setError("");
    try {
      const { relaunch } = await import("../../shell/process");
      const update = await checkAppUpdate();
      if (!update) return setState("up-to-date");
      let downloaded = 0;
      let total = 0;
      await update.downloadAndInstall((event) => {
        if (!shown.current) return;
        if (event.event === "Started") {
          total = event.data.contentLength ?? 0;
          setProgress({ downloaded: 0, total });
        } else if (event.event === "Progress") {
          downloaded += event.data.chunkLength;
          setProgress({ downloaded, total });
        } else {
          setState("ready");
        }
      });
      await relaunch();
    } catch (failure) {
      fail(failure);
    }
  }, []);

  useEffect(() => {
    shown.current = true;
    if (checkAtOnce) void check();
    return () => {
      shown.current = false;
    };
    // Only the opening decides whether to check at once.
  }, []);

  return { state, release, progress, error, check, install };
}
