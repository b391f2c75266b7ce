import type { ReactNode } from "react";
import { ErrorBoundary } from "../shared/ErrorBoundary";

export interface SectionErrorBoundaryProps {
  name: string;
  /** A change of it renders the section again. */
  resetKey: string;
  children: ReactNode;
}

/** Keeps a failing part of the chat view from taking the view down with it. */
export function SectionErrorBoundary({ name, resetKey, children }: SectionErrorBoundaryProps) {
  return (
    <ErrorBoundary
      logPrefix={`[SectionErrorBoundary:${name}] 渲染异常:`}
      resetKey={resetKey}
      fallback={({ retry }) => (
        <div className="flex items-center gap-2 rounded-md border border-border bg-bg-sunk px-3 py-2 text-[12.5px] text-ink-3">
          <span>{name}暂时无法显示，聊天仍可继续使用。</span>
          <button type="button" className="text-accent hover:underline" onClick={retry}>
            重试
          </button>
        </div>
      )}
    >
      {children}
    </ErrorBoundary>
  );
}
