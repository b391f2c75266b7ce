import { Plus, RefreshCw } from "lucide-react";
import { useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { AdminPageHeader } from "../AdminPageHeader";
import { errorText } from "../errorText";
import { GreenNotice } from "../GreenNotice";
import { PageList } from "../PageList";
import { columnsOfAtLeast, WindowedCards } from "../WindowedCards";
import { useNotice } from "../useNotice";
import { CapabilitiesDialog } from "./CapabilitiesDialog";
import { McpCard } from "./McpCard";
import { McpEditor } from "./McpEditor";
import type { McpServer } from "./mcpModel";
import { useMcpServers } from "./useMcpServers";

const RELOAD_AFTER_RECONNECT_MS = 1_200;
const MCP_COLUMNS = columnsOfAtLeast(340);

/** "MCP": external tool servers with their live state, polled while the page shows. */
export default function McpAdmin() {
  const { servers, error, changing, load, setEnabled } = useMcpServers();
  const [editor, setEditor] = useState<{ server: McpServer | null } | null>(null);
  const [openId, setOpenId] = useState<string | null>(null);
  const [reconnecting, setReconnecting] = useState(false);
  const [notice, showNotice] = useNotice(1_500);
  const connected = servers?.filter((server) => server.status === "connected").length ?? 0;

  const trust = async (server: McpServer) => {
    try {
      await apiClient.mcp.setTrusted(server.id, server.trusted !== true);
      await load();
    } catch (failure) {
      window.alert(`操作失败：${errorText(failure)}`);
    }
  };
  const remove = async (server: McpServer) => {
    if (!window.confirm(`确认删除 MCP server「${server.name}」？`)) return;
    try {
      await apiClient.mcp.delete(server.id);
      await load();
      showNotice({ text: "已删除", tone: "success" });
    } catch (failure) {
      window.alert(`删除失败：${errorText(failure)}`);
    }
  };
  const reconnect = async () => {
    setReconnecting(true);
    try {
      await apiClient.mcp.reconnect();
      showNotice({ text: "已触发重连", tone: "success" });
      await new Promise((done) => setTimeout(done, RELOAD_AFTER_RECONNECT_MS));
      await load();
    } catch (failure) {
      window.alert(`重连失败：${errorText(failure)}`);
    } finally {
      setReconnecting(false);
    }
  };

  return (
    <div>
      <AdminPageHeader
        title="MCP"
        description="接入 MCP server，零代码扩展 agent 可用的外部工具"
        actions={
          <>
            <Button onClick={() => void reconnect()} disabled={reconnecting}>
              <RefreshCw aria-hidden size={14} className={cn(reconnecting && "animate-spin")} />
              {reconnecting ? "重连中" : "重连"}
            </Button>
            <Button variant="primary" onClick={() => setEditor({ server: null })}>
              <Plus aria-hidden size={14} /> 添加 Server
            </Button>
          </>
        }
      />
      <div className="flex flex-col gap-4 px-7 py-5">
        <div data-mcp-count className="text-[12px] text-ink-4">
          {servers?.length ?? 0} servers · {connected} connected
        </div>
        <PageList list={servers} error={error} empty={<div className="py-12 text-center text-[13px] text-ink-4">暂无 MCP server</div>}>
          {(list) => (
            <WindowedCards
              items={list}
              keyOf={(server) => server.id}
              columnsFor={MCP_COLUMNS}
              rowEstimate={150}
              renderCard={(server, place) => (
                <McpCard
                  server={server}
                  place={place}
                  changing={changing.get(server.id)}
                  onOpen={() => setOpenId(server.id)}
                  onSwitch={(value) => void setEnabled(server, value)}
                  onTrust={() => void trust(server)}
                  onEdit={() => setEditor({ server })}
                  onDelete={() => void remove(server)}
                />
              )}
            />
          )}
        </PageList>
      </div>
      {editor && (
        <McpEditor
          server={editor.server}
          onClose={() => setEditor(null)}
          onDone={(text) => {
            setEditor(null);
            showNotice({ text, tone: "success" });
            void load();
          }}
        />
      )}
      <CapabilitiesDialog server={servers?.find((server) => server.id === openId) ?? null} onClose={() => setOpenId(null)} />
      <GreenNotice notice={notice} />
    </div>
  );
}
