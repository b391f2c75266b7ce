/** The product mark in the sidebar's head (148 × 36 px). */
export function SidebarLogo() {
  return (
    <h1
      className="m-0 flex h-9 w-[148px] shrink-0 select-none items-center pl-1 text-[22px] leading-[1.15]"
      style={{ fontFamily: '"Arial Rounded MT Bold", "Arial Black", sans-serif' }}
      aria-label="Korvel"
    >
      <span className="font-medium text-ink-2">Ko</span>
      <span className="font-black text-ink">rv</span>
      <span className="font-black text-accent">el</span>
    </h1>
  );
}
