import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../api";
import { isRecord, textOf } from "../recordFields";

const MIN_CHECK_MS = 800;

export interface BrowserStatus {
  connected: boolean;
  browser: string;
  reason: string;
}

export function readStatus(answer: unknown): BrowserStatus {
  const record = isRecord(answer) ? answer : {};
  return { connected: record.connected === true, browser: textOf(record.browser), reason: textOf(record.reason) };
}

const FAILED: BrowserStatus = { connected: false, browser: "", reason: "请求失败" };

/** The browser's state; each check shows "checking" for at least 800 ms. A result after leaving the page is dropped. */
export function useBrowserStatus() {
  const [status, setStatus] = useState<BrowserStatus | null>(null);
  const [checking, setChecking] = useState(false);
  const shown = useRef(true);
  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);

  const check = useCallback(async () => {
    if (!shown.current) return;
    setChecking(true);
    const began = Date.now();
    const answer = await apiClient.browser.getStatus().then(readStatus, () => FAILED);
    const left = MIN_CHECK_MS - (Date.now() - began);
    if (left > 0) await new Promise((done) => setTimeout(done, left));
    if (!shown.current) return;
    setStatus(answer);
    setChecking(false);
  }, []);

  return { status, checking, check };
}
