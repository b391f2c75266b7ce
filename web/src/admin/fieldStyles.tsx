import type { ReactNode } from "react";

export const INPUT = "h-8 w-full rounded-md border border-border bg-bg-elev px-2 text-[13px] text-ink outline-none focus:border-accent";

export function FieldLabel({ children }: { children: ReactNode }) {
  return <span className="mb-1 block text-[12px] font-medium text-ink-2">{children}</span>;
}
