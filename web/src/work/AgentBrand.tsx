import { ClipboardCheck, FileText, SquareTerminal } from "lucide-react";
import { ProviderIcon } from "../shared/ProviderIcon";
import { cn } from "../shared/cn";
import { backendOf, type BackendIcon } from "./labels";

function BrandIcon({ icon, size }: { icon: BackendIcon; size: number }) {
  if (icon === "codex") return <ProviderIcon id="openai" size={size} plain />;
  if (icon === "claude") return <ProviderIcon id="claude" size={size} plain />;
  if (icon === "spec") return <FileText aria-hidden size={size} className="shrink-0 text-accent" />;
  if (icon === "review") return <ClipboardCheck aria-hidden size={size} className="shrink-0 text-accent" />;
  return <SquareTerminal aria-hidden size={size} className="shrink-0 text-ink-3" />;
}

/** The badge of an execution back end: its icon and label, the label as tooltip. */
export function AgentBrand({ backend, compact = false }: { backend: string; compact?: boolean }) {
  const { label, icon } = backendOf(backend);
  return (
    <span
      title={label}
      data-backend={backend}
      className={cn("inline-flex min-w-0 items-center gap-1 text-ink-2", compact ? "text-[11px]" : "text-[13px]")}
    >
      <BrandIcon icon={icon} size={compact ? 12 : 15} />
      <span className="truncate">{label}</span>
    </span>
  );
}
