import type { ReactNode } from "react";

export interface AdminPageHeaderProps {
  title: string;
  description?: string;
  actions?: ReactNode;
}

/** The head of every administration page; all but its actions drag the window. */
export function AdminPageHeader({ title, description, actions }: AdminPageHeaderProps) {
  return (
    <header
      data-korvel-drag-region=""
      className="win-reserve flex items-center gap-4 border-b border-border-hairline px-7 py-5"
    >
      <div data-korvel-drag-region="" className="min-w-0 flex-1">
        <h1 data-korvel-drag-region="" className="text-[20px] font-semibold text-ink">
          {title}
        </h1>
        {description && (
          <p data-korvel-drag-region="" className="mt-1 text-[13px] text-ink-3">
            {description}
          </p>
        )}
      </div>
      {actions && <div className="flex shrink-0 items-center gap-2">{actions}</div>}
    </header>
  );
}
