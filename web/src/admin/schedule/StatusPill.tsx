import { statusLook } from "./scheduleModel";

/** A run status on a pill tinted with its colour. */
export function StatusPill({ status }: { status: string }) {
  const { label, color } = statusLook(status);
  return (
    <span data-status-pill={status} className="inline-flex rounded-full px-2 py-0.5 text-[11px] font-medium" style={{ color, background: `color-mix(in srgb, ${color} 12%, transparent)` }}>
      {label}
    </span>
  );
}
