import { cn } from "../../shared/cn";
import { ProviderIcon } from "../../shared/ProviderIcon";
import { Switch } from "../../shared/Switch";
import { isReady, type ProviderSummary } from "./llmModel";

export interface ProviderCardProps {
  provider: ProviderSummary;
  toggling: boolean;
  onOpen: () => void;
  onToggle: (enabled: boolean) => void;
}

function Pill({ children }: { children: string }) {
  return <span className="rounded-full bg-bg-sunk px-1.5 text-[10px] leading-4 text-ink-3">{children}</span>;
}

/** One provider: its name, pills, models and address, and its switch. */
export function ProviderCard({ provider: p, toggling, onOpen, onToggle }: ProviderCardProps) {
  const locked = !p.enabled && !isReady(p);
  return (
    <div
      role="button"
      tabIndex={0}
      data-provider={p.id}
      onClick={onOpen}
      onKeyDown={(event) => (event.key === "Enter" || event.key === " ") && event.target === event.currentTarget && onOpen()}
      className={cn(
        "ui-interactive flex cursor-pointer items-center gap-3 rounded-lg border bg-bg-elev p-3 text-left hover:bg-bg-hover",
        p.active ? "border-accent" : "border-border",
      )}
    >
      <ProviderIcon id={p.id} name={p.name} size={28} />
      <div className="min-w-0 flex-1">
        <div className="flex items-center gap-1.5">
          <span className="truncate text-[13px] font-medium text-ink">{p.name}</span>
          {p.active && <Pill>默认</Pill>}
          {p.enabled && !p.active && <Pill>on</Pill>}
          {!p.builtin && <Pill>custom</Pill>}
        </div>
        <div className="mt-0.5 truncate font-mono text-[11px] text-ink-4">
          {p.model_count} 个模型 · {p.base_url}
        </div>
      </div>
      <div className="flex items-center gap-1.5" onClick={(event) => event.stopPropagation()} onKeyDown={(event) => event.stopPropagation()}>
        <Switch aria-label={`Toggle ${p.name}`} checked={p.enabled} busy={toggling} disabled={toggling || locked} onCheckedChange={onToggle} />
      </div>
    </div>
  );
}
