import { cn } from "../../shared/cn";
import { DeleteButton, EditButton } from "../CardButtons";
import { entryMotion } from "../entryMotion";
import { localDate } from "../timeText";
import { TypePill } from "./TypePill";
import { cardHost, type Preset } from "./webhookModel";
import { WebhookTypeIcon } from "./WebhookTypeIcon";

export function WebhookCard({ preset, place, onEdit, onDelete }: { preset: Preset; place: number | null; onEdit: () => void; onDelete: () => void }) {
  const motion = entryMotion(place, 0.04);
  return (
    <article data-webhook={preset.id} style={motion.style} className={cn("flex h-[125px] flex-col gap-2 rounded-lg border border-border bg-bg-elev p-4", motion.className)}>
      <div className="flex items-center gap-3">
        <WebhookTypeIcon type={preset.type} size={42} />
        <div className="min-w-0 flex-1">
          <div className="flex items-center gap-2">
            <span className="truncate text-[14px] font-semibold text-ink">{preset.name}</span>
            <TypePill type={preset.type} />
          </div>
          <div data-webhook-host className="truncate font-mono text-[11px] text-ink-4">
            {cardHost(preset.url)}
          </div>
        </div>
      </div>
      <div className="mt-auto flex items-center text-[11px] text-ink-4">
        添加时间: {localDate(preset.created_at)}
        <span className="ml-auto flex gap-1">
          <EditButton onClick={onEdit} />
          <DeleteButton onClick={onDelete} />
        </span>
      </div>
    </article>
  );
}
