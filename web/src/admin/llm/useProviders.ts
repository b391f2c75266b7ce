// The providers page's state: the summary, the details by provider, the account status and
// usage, the one busy action and the error; loads are shared while one is in flight.

import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../api";
import { errorText } from "../errorText";
import { SHOWN_ACCOUNTS, type ProviderSummary } from "./llmModel";
import { asDetail, readStatus, readSummaries, type AccountStatus, type ProviderDetail } from "./providerRecords";

const SECOND_DETAIL_LOAD_MS = 11_000;

export interface ProvidersState {
  summary: ProviderSummary[] | null;
  details: Record<string, ProviderDetail>;
  detailFailed: Record<string, boolean>;
  statuses: Record<string, AccountStatus>;
  usage: Record<string, unknown>;
  usageLoading: boolean;
  busy: string;
  error: string;
  openId: string | null;
}

export function useProviders() {
  const [summary, setSummary] = useState<ProviderSummary[] | null>(null);
  const [details, setDetails] = useState<Record<string, ProviderDetail>>({});
  const [detailFailed, setDetailFailed] = useState<Record<string, boolean>>({});
  const [statuses, setStatuses] = useState<Record<string, AccountStatus>>({});
  const [usage, setUsage] = useState<Record<string, unknown>>({});
  const [usageLoading, setUsageLoading] = useState(false);
  const [busy, setBusy] = useState("");
  const [error, setError] = useState("");
  const [openId, setOpenId] = useState<string | null>(null);
  const summaryLoad = useRef<Promise<void> | null>(null);
  const summaryText = useRef("");
  const detailLoads = useRef(new Map<string, Promise<void>>());
  const openRef = useRef<string | null>(null);

  const loadSummary = useCallback(() => {
    summaryLoad.current ??= (async () => {
      setError("");
      try {
        const items = await apiClient.providers.listSummary();
        const text = JSON.stringify(items);
        if (text !== summaryText.current) {
          summaryText.current = text;
          setSummary(readSummaries(items));
        }
      } catch (failure) {
        setError(errorText(failure));
      } finally {
        summaryLoad.current = null;
      }
    })();
    return summaryLoad.current;
  }, []);

  const storeDetail = (detail: ProviderDetail) => {
    setDetails((all) => ({ ...all, [detail.id]: detail }));
    setDetailFailed((all) => ({ ...all, [detail.id]: false }));
  };

  const loadDetail = useCallback((id: string) => {
    const running = detailLoads.current.get(id);
    if (running) return running;
    const load = (async () => {
      try {
        const detail = asDetail(await apiClient.providers.detail(id));
        if (!detail) throw new Error("供应商详情格式错误");
        storeDetail(detail);
      } catch (failure) {
        setDetailFailed((all) => ({ ...all, [id]: true }));
        setError(errorText(failure));
      } finally {
        detailLoads.current.delete(id);
      }
    })();
    detailLoads.current.set(id, load);
    return load;
  }, []);

  const loadStatus = useCallback(async (id: string) => {
    let status: AccountStatus = { connected: false };
    try {
      status = readStatus(await apiClient.oauth(id).status());
    } catch {
      // A status that cannot be read counts as not connected.
    }
    setStatuses((all) => ({ ...all, [id]: status }));
  }, []);

  const loadUsage = useCallback(async (id: string) => {
    setUsageLoading(true);
    try {
      const answer = await apiClient.oauth(id).usage();
      setUsage((all) => ({ ...all, [id]: answer }));
    } catch {
      // The panel shows without data.
    } finally {
      setUsageLoading(false);
    }
  }, []);

  useEffect(() => {
    void loadSummary();
    for (const id of SHOWN_ACCOUNTS) void loadStatus(id);
  }, [loadSummary, loadStatus]);

  /** Runs one action under its busy key, then reloads what it may have changed. */
  const run = useCallback(
    async (key: string, request: () => Promise<unknown>): Promise<boolean> => {
      setBusy(key);
      setError("");
      try {
        const answer = await request();
        const detail = asDetail(answer);
        if (detail) storeDetail(detail);
        await loadSummary();
        const open = openRef.current;
        if (open && detail?.id !== open) await loadDetail(open);
        return true;
      } catch (failure) {
        setError(errorText(failure));
        return false;
      } finally {
        setBusy((current) => (current === key ? "" : current));
      }
    },
    [loadSummary, loadDetail],
  );

  const open = useCallback(
    (id: string | null) => {
      openRef.current = id;
      setOpenId(id);
    },
    [],
  );

  useEffect(() => {
    if (!openId) return;
    void loadDetail(openId);
    const again = setTimeout(() => void loadDetail(openId), SECOND_DETAIL_LOAD_MS);
    return () => clearTimeout(again);
  }, [openId, loadDetail]);

  const openStatus = openId ? statuses[openId] : undefined;
  useEffect(() => {
    if (!openId || !SHOWN_ACCOUNTS.includes(openId)) return;
    if (openStatus?.connected) void loadUsage(openId);
    else setUsage((all) => ({ ...all, [openId]: undefined }));
  }, [openId, openStatus?.connected, loadUsage]);

  const state: ProvidersState = { summary, details, detailFailed, statuses, usage, usageLoading, busy, error, openId };
  return { state, run, open, loadDetail, loadStatus, loadUsage, setStatus: (id: string, s: AccountStatus) => setStatuses((all) => ({ ...all, [id]: s })), setError };
}

export type Providers = ReturnType<typeof useProviders>;
