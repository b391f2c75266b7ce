import type { ReactNode } from "react";

export interface ViewPlaceholderProps {
  title: string;
  detail?: string;
  children?: ReactNode;
}

/** Stands where a view of its own will be. */
export function ViewPlaceholder({ title, detail, children }: ViewPlaceholderProps) {
  return (
    <div className="flex h-full min-w-0 flex-col items-center justify-center gap-2 px-6 text-center" data-placeholder={title}>
      <p className="text-[15px] font-medium text-ink-2">{title}</p>
      {detail !== undefined && <p className="max-w-full truncate text-[13px] text-ink-4">{detail}</p>}
      {children}
    </div>
  );
}
