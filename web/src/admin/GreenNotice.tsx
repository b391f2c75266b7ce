import type { Notice } from "./useNotice";

/** A notice at the bottom-right corner with a small green dot, as the connection pages show them. */
export function GreenNotice({ notice }: { notice: Notice | null }) {
  if (!notice) return null;
  return (
    <div role="status" className="fixed bottom-6 right-6 z-[60] flex animate-[slide-in-up_0.2s_ease-out] items-center gap-2 rounded-md border border-border bg-bg-elev px-3 py-2 text-[13px] text-ink shadow-lg">
      <span aria-hidden className="h-2 w-2 rounded-full bg-[#07C160]" />
      {notice.text}
    </div>
  );
}
