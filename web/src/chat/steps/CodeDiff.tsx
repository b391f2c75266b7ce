import { lazy, Suspense } from "react";
import type { CodeDiffProps } from "./CodeDiffView";

export type { CodeDiffProps } from "./CodeDiffView";

const CodeDiffView = lazy(() => import("./CodeDiffView"));

/** The diff view, loaded the first time one is shown. */
export function CodeDiff(props: CodeDiffProps) {
  return (
    <Suspense fallback={<div className="my-1.5 px-1 text-[12px] text-ink-4">正在加载差异视图…</div>}>
      <CodeDiffView {...props} />
    </Suspense>
  );
}
