import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { Switch } from "../../shared/Switch";
import { DeleteButton, EditButton } from "../CardButtons";
import { entryMotion } from "../entryMotion";
import { textOf, textsOf } from "../recordFields";
import { endpointText, MODERN_PROTOCOL, stateText, statusColor, transportName, type McpServer } from "./mcpModel";

export interface McpCardProps {
  server: McpServer;
  place: number | null;
  /** The value being switched to, while a switch is in flight. */
  changing: boolean | undefined;
  onOpen: () => void;
  onSwitch: (value: boolean) => void;
  onTrust: () => void;
  onEdit: () => void;
  onDelete: () => void;
}

export function McpCard({ server, place, changing, onOpen, onSwitch, onTrust, onEdit, onDelete }: McpCardProps) {
  const status = textOf(server.status);
  const pulsing = changing !== undefined || status === "connecting" || status === "reconnecting";
  const enabled = server.enabled === true;
  const unsupported = textsOf(server.unsupported);
  const version = textOf(server.protocol_version);
  const motion = entryMotion(place, 0.03, 12);
  return (
    <article
      data-mcp={server.id}
      title="点击查看工具列表"
      onClick={onOpen}
      style={motion.style}
      className={cn(
        "flex cursor-pointer flex-col gap-2 rounded-lg border border-border p-4 hover:border-accent",
        motion.className,
        enabled ? "bg-bg-elev" : "bg-bg-sunk opacity-85",
      )}
    >
      <div className="flex items-center gap-2">
        <span
          data-status-dot={status}
          data-pulsing={pulsing || undefined}
          title={status === "error" ? textOf(server.error) || "连接失败" : status}
          className={cn("h-2 w-2 shrink-0 rounded-full", pulsing && "animate-pulse")}
          style={{ background: statusColor(status) }}
        />
        <span className="min-w-0 truncate text-[14px] font-semibold text-ink">{server.name}</span>
        {server.trusted === true && <span className="text-[11px] text-[#d97706]">信任</span>}
        <span onClick={(event) => event.stopPropagation()} className="ml-auto flex items-center gap-1.5">
          <Switch checked={enabled} busy={changing !== undefined} onCheckedChange={onSwitch} aria-label={`启用 ${server.name}`} />
        </span>
      </div>
      <div data-mcp-state className="text-[12px] text-ink-3">
        {transportName(server.transport)} · {stateText(server, changing)}
      </div>
      <div className="truncate rounded bg-bg-sunk px-2 py-1 font-mono text-[11px] text-ink-2">{endpointText(server)}</div>
      {version && (
        <div className="text-[11px]">
          <span className="rounded bg-bg-sunk px-1.5 py-0.5 text-ink-3">MCP {version}</span>
          {version === MODERN_PROTOCOL && <span className="ml-1.5 text-[#d97706]">现代协议</span>}
        </div>
      )}
      {status === "error" && textOf(server.error) && <div className="text-[12px] text-red-600">{textOf(server.error)}</div>}
      {textOf(server.warning) && <div className="text-[12px] text-[#d97706]">{textOf(server.warning)}</div>}
      {unsupported.length > 0 && (
        <div title={`服务端声明但未实现：${unsupported.join("、")}`} className="text-[11px] text-ink-4">
          未实现：{unsupported.join("、")}
        </div>
      )}
      <div onClick={(event) => event.stopPropagation()} className="mt-auto flex gap-1.5 pt-1">
        <Button size="sm" variant="ghost" onClick={onTrust}>
          {server.trusted === true ? "取消信任" : "设为信任"}
        </Button>
        <EditButton onClick={onEdit} />
        <DeleteButton onClick={onDelete} />
      </div>
    </article>
  );
}
