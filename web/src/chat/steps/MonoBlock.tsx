import type { ReactNode } from "react";
import { cn } from "../../shared/cn";

/** Code, content or output in a monospace block. */
export function MonoBlock({ children, error = false, label }: { children: ReactNode; error?: boolean; label?: string }) {
  return (
    <pre
      aria-label={label}
      className={cn(
        "my-1 max-h-[360px] overflow-auto whitespace-pre-wrap break-words rounded-sm bg-bg-sunk px-2.5 py-2 font-mono text-[11.5px] leading-[17px]",
        error ? "text-err" : "text-ink-3",
      )}
    >
      {children}
    </pre>
  );
}
