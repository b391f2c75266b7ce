/** A spinning ring above the label, faded in. */
export function Loader({ label = "加载中" }: { label?: string }) {
  return (
    <div role="status" className="flex animate-[fade-in_0.2s_ease-out] flex-col items-center gap-3 py-16 text-[13px] text-ink-3">
      <span aria-hidden className="h-6 w-6 animate-spin rounded-full border-2 border-border border-t-accent" />
      <span>{label}…</span>
    </div>
  );
}
