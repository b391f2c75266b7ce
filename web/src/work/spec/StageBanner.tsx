import { Loader2 } from "lucide-react";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import type { StageBanner as Banner } from "./stage";

const TONES: Record<Banner["tone"], string> = {
  success: "border-ok/40 bg-ok/10 text-ok",
  error: "border-err/40 bg-err/10 text-err",
  muted: "border-border bg-bg-sunk text-ink-3",
  active: "border-accent/40 bg-accent-soft text-accent",
};

export interface StageBannerProps {
  banner: Banner;
  /** "V{n} · {time}" of the latest version, or empty. */
  version: string;
  /** The follow-up button's text for the end stages, or empty. */
  followUp: string;
  onFollowUp: () => void;
}

/** Where an agent requirement stands, with the way to continue once it has ended. */
export function StageBannerRow({ banner, version, followUp, onFollowUp }: StageBannerProps) {
  return (
    <div
      role="status"
      aria-label={`Agent 工作状态：${banner.label}`}
      className={cn("flex items-center gap-2 rounded-md border px-3 py-2 text-[12px]", TONES[banner.tone])}
      data-stage-banner
    >
      {banner.spinner && <Loader2 aria-hidden size={13} className="animate-spin" />}
      <span className="font-semibold">{banner.label}</span>
      <span className="text-ink-3">{banner.detail}</span>
      <span className="flex-1" />
      {version && <span className="text-ink-3">{version}</span>}
      {followUp && (
        <Button size="sm" variant="outline" onClick={onFollowUp}>
          {followUp}
        </Button>
      )}
    </div>
  );
}
