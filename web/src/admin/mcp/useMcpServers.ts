import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../api";
import { errorText } from "../errorText";
import { mergePoll, readServers, type McpServer } from "./mcpModel";

const POLL_MS = 3_000;

/**
 * The servers, polled every 3 s while the page shows: null until the first answer. A switch change
 * is applied at once; the ids of servers being switched live in a ref, so a poll answer sees the
 * current set and keeps their local copies. Failed polls are not reported, except while no answer
 * has come yet: then `error` holds the failure.
 */
export function useMcpServers() {
  const [servers, setServers] = useState<McpServer[] | null>(null);
  const [error, setError] = useState("");
  const [changing, setChanging] = useState<ReadonlyMap<string, boolean>>(new Map());
  const changingRef = useRef(new Map<string, boolean>());
  const serversRef = useRef<McpServer[] | null>(null);

  const apply = useCallback((next: McpServer[]) => {
    serversRef.current = next;
    setServers(next);
  }, []);

  const load = useCallback(async () => {
    try {
      const answer = readServers(await apiClient.mcp.list());
      apply(mergePoll(answer, serversRef.current ?? [], new Set(changingRef.current.keys())));
      setError("");
    } catch (failure) {
      setError(errorText(failure));
    }
  }, [apply]);

  useEffect(() => {
    void load();
    const timer = setInterval(() => void load(), POLL_MS);
    return () => clearInterval(timer);
  }, [load]);

  const markChanging = (id: string, value: boolean | null) => {
    if (value === null) changingRef.current.delete(id);
    else changingRef.current.set(id, value);
    setChanging(new Map(changingRef.current));
  };
  const patch = (id: string, fields: Record<string, unknown>) =>
    apply((serversRef.current ?? []).map((server) => (server.id === id ? { ...server, ...fields } : server)));

  const setEnabled = async (server: McpServer, value: boolean) => {
    if (changingRef.current.has(server.id) || (server.enabled === true) === value) return;
    markChanging(server.id, value);
    patch(server.id, value ? { enabled: true, status: "connecting", error: "" } : { enabled: false, status: "disconnected" });
    try {
      const answer = await apiClient.mcp.setEnabled(server.id, value);
      patch(server.id, typeof answer === "object" && answer !== null ? (answer as Record<string, unknown>) : {});
    } catch (failure) {
      window.alert(`操作失败：${errorText(failure)}`);
      markChanging(server.id, null);
      await load();
    } finally {
      markChanging(server.id, null);
    }
  };

  return { servers, error, changing, load, setEnabled };
}
