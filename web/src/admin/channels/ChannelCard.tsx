import { Eye, EyeOff } from "lucide-react";
import { useState } from "react";
import { ChannelMark } from "../../shared/ChannelMark";
import { cn } from "../../shared/cn";
import { Switch } from "../../shared/Switch";
import { DeleteButton } from "../CardButtons";
import { entryMotion } from "../entryMotion";
import { localDate } from "../timeText";
import { cardId, configPreview, MASK, typeLabel, type Channel } from "./channelModel";

export interface ChannelCardProps {
  channel: Channel;
  place: number | null;
  onToggle: () => void;
  onDelete: () => void;
}

export function ChannelCard({ channel, place, onToggle, onDelete }: ChannelCardProps) {
  const [shown, setShown] = useState(false);
  const preview = configPreview(channel.config);
  const motion = entryMotion(place, 0.03, 12);
  return (
    <article
      data-channel-card={channel.id}
      style={motion.style}
      className={cn("flex h-[165px] flex-col gap-2 rounded-lg border border-border p-4", motion.className, channel.enabled ? "bg-bg-elev" : "bg-bg-sunk opacity-85")}
    >
      <div className="flex items-center gap-3">
        <ChannelMark type={channel.type} size={32} />
        <div className="min-w-0 flex-1">
          <div className="truncate text-[14px] font-semibold text-ink">{channel.name}</div>
          <div className="truncate text-[11px] text-ink-4">
            {typeLabel(channel.type)} · ID: {cardId(channel)} · <span className={channel.enabled ? "text-green-600" : ""}>{channel.enabled ? "已启用" : "已停用"}</span>
          </div>
        </div>
        <Switch checked={channel.enabled} onCheckedChange={onToggle} aria-label={`启用 ${channel.name}`} />
      </div>
      {preview && (
        <div data-config-preview className="flex items-center gap-2 rounded bg-bg-sunk px-2 py-1">
          <span className="text-[10px] uppercase tracking-wide text-ink-4 [font-variant:small-caps]">{preview.key}</span>
          <span data-config-value className="min-w-0 flex-1 truncate font-mono text-[12px] text-ink-2">
            {preview.secret && !shown ? MASK : preview.value}
          </span>
          {preview.secret && (
            <button type="button" aria-label={shown ? "隐藏" : "显示"} onClick={() => setShown(!shown)} className="text-ink-4 hover:text-ink">
              {shown ? <EyeOff aria-hidden size={13} /> : <Eye aria-hidden size={13} />}
            </button>
          )}
        </div>
      )}
      <div className="mt-auto flex items-center text-[11px] text-ink-4">
        添加时间: {localDate(channel.created_at)}
        <DeleteButton className="ml-auto" onClick={onDelete} />
      </div>
    </article>
  );
}
