import { isKnownType, TYPES, typeLabel } from "./webhookModel";

/** The type on a pill in its colour; custom and unknown types on a neutral pill with a border. */
export function TypePill({ type }: { type: string }) {
  const pill = isKnownType(type) ? TYPES[type].pill : null;
  if (!pill) return <span className="rounded-full border border-border px-2 py-0.5 text-[11px] text-ink-3">{typeLabel(type)}</span>;
  return (
    <span
      className="rounded-full px-2 py-0.5 text-[11px] text-[var(--pill)] dark:text-[var(--pill-dark)]"
      style={{ "--pill": pill.light, "--pill-dark": pill.dark, background: `color-mix(in srgb, ${pill.light} 12%, transparent)` } as React.CSSProperties}
    >
      {typeLabel(type)}
    </span>
  );
}
