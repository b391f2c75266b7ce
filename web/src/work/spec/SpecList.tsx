import { ChevronRight, FileText, Loader2, RefreshCw } from "lucide-react";
import { Button } from "../../shared/Button";
import { ErrorLine } from "../ErrorLine";
import type { SpecItem } from "./specItems";

export interface SpecListProps {
  specs: readonly SpecItem[];
  busy: boolean;
  error: string;
  onRefresh: () => void;
  onOpen: (spec: SpecItem) => void;
}

/** The requirement's spec documents, headed by the page's error line (which stands alone without specs). */
export function SpecList({ specs, busy, error, onRefresh, onOpen }: SpecListProps) {
  if (specs.length === 0) return <ErrorLine error={error} />;
  return (
    <section className="flex flex-col gap-1.5" data-spec-list>
      <ErrorLine error={error} />
      <div className="flex items-center gap-2">
        <h2 className="text-[13px] font-semibold text-ink">Spec</h2>
        <span className="text-[12px] text-ink-3">{specs.length}</span>
        {busy && <Loader2 aria-hidden size={12} className="animate-spin text-ink-4" />}
        <Button size="icon" variant="ghost" aria-label="刷新 Spec" title="刷新 Spec" onClick={onRefresh}>
          <RefreshCw aria-hidden size={13} />
        </Button>
      </div>
      <ul className="flex flex-col rounded-md border border-border">
        {specs.map((spec) => (
          <li key={spec.path} className="border-b border-border-hairline last:border-b-0">
            <button type="button" className="flex w-full items-center gap-2 px-3 py-2 text-left text-[12px] hover:bg-bg-hover" onClick={() => onOpen(spec)}>
              <FileText aria-hidden size={13} className="shrink-0 text-ink-3" />
              <span className="truncate text-ink">{spec.name}</span>
              <span className="hidden truncate font-mono text-[11px] text-ink-4 sm:inline">{spec.rel_path}</span>
              <span className="flex-1" />
              <ChevronRight aria-hidden size={13} className="shrink-0 text-ink-4" />
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
