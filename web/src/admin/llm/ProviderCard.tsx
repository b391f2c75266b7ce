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

/**
 * One provider: its name, pills, models and address, which open it, and its switch beside them.
 * The opening button covers the whole card, so a click anywhere but on the switch opens it.
 */
export function ProviderCard({ provider: p, toggling, onOpen, onToggle }: ProviderCardProps) {
  const locked = !p.enabled && !isReady(p);
  return (
    <div
      data-provider={p.id}
      className={cn(
        "ui-interactive relative flex items-center gap-3 rounded-lg border bg-bg-elev p-3 text-left hover:bg-bg-hover",
        p.active ? "border-accent" : "border-border",
      )}
    >
      <ProviderIcon id={p.id} name={p.name} size={28} />
      <button
        type="button"
        onClick={onOpen}
        className="min-w-0 flex-1 cursor-pointer text-left outline-none after:absolute after:inset-0 after:rounded-lg focus-visible:[box-shadow:none] focus-visible:after:shadow-[var(--focus-ring)]"
      >
        <span className="flex items-center gap-1.5">
          <span className="truncate text-[13px] font-medium text-ink">{p.name}</span>
          {p.active && <Pill>默认</Pill>}
          {p.enabled && !p.active && <Pill>on</Pill>}
          {!p.builtin && <Pill>custom</Pill>}
        </span>
        <span className="mt-0.5 block truncate font-mono text-[11px] text-ink-4">
          {p.model_count} 个模型 · {p.base_url}
        </span>
      </button>
      <div className="relative z-10 flex items-center gap-1.5">
        <Switch aria-label={`Toggle ${p.name}`} checked={p.enabled} busy={toggling} disabled={toggling || locked} onCheckedChange={onToggle} />
      </div>
    </div>
  );
}
