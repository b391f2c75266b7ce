import type { ReactNode } from "react";
import { listPhase } from "./listPhase";

/** The text a list shows in place of its entries until the server has answered; `className` places it. */
export function LoadingLine({ className = "py-12 text-center text-[13px]" }: { className?: string }) {
  return (
    <div role="status" className={`text-ink-4 ${className}`}>
      加载中…
    </div>
  );
}

export interface ListStatesProps<T> {
  /** `null` until the first answer. */
  list: readonly T[] | null;
  /** The last failed read's error text, empty when none is known. */
  error?: string;
  /** Shown until the first answer; the centred "加载中…" unless given. */
  loading?: ReactNode;
  /** Shown after a failed first read; nothing unless given (the view shows its error elsewhere). */
  failed?: ReactNode;
  /** Shown once the server has answered with no entries. */
  empty: ReactNode;
  /** The entries, once there are some. */
  children: (list: readonly T[]) => ReactNode;
}

/** One list's view through its phases: loading, failed, empty or listed (`listPhase`). */
export function ListStates<T>({ list, error = "", loading = <LoadingLine />, failed = null, empty, children }: ListStatesProps<T>) {
  switch (listPhase(list, error)) {
    case "loading":
      return <>{loading}</>;
    case "failed":
      return <>{failed}</>;
    case "empty":
      return <>{empty}</>;
    case "listed":
      return <>{children(list ?? [])}</>;
  }
}
