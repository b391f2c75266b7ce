import { cn } from "./cn";

/** Whether a model id names a free model: it contains ":free". */
export const isFreeModel = (id: string) => id.includes(":free");

/** The small "free" badge of a model whose id contains ":free". */
export function FreeTag({ className }: { className?: string }) {
  return (
    <span
      className={cn("inline-flex shrink-0 items-center rounded-full px-1.5 text-[9px] font-bold leading-[14px]", className)}
      style={{ color: "oklch(0.42 0.13 150)", background: "oklch(0.92 0.06 150)" }}
    >
      free
    </span>
  );
}
