import { RefreshCw } from "lucide-react";
import { useDeferredValue, useState } from "react";
import { cn } from "../../shared/cn";
import { orderedModels } from "./llmModel";
import { ModelRow } from "./ModelRow";
import type { ProviderDetail } from "./providerRecords";

const PAGE_ROWS = 80;

export interface ModelListProps {
  detail: ProviderDetail;
  busy: string;
  onRefresh: () => void;
  onConfigure: (model: string) => void;
  onMakeDefault: (model: string) => void;
  onRemove: (model: string) => void;
}

/** The provider's models: searchable, the current one first, 80 rows at a time. */
export function ModelList({ detail, busy, onRefresh, onConfigure, onMakeDefault, onRemove }: ModelListProps) {
  const [search, setSearch] = useState("");
  const [limit, setLimit] = useState(PAGE_ROWS);
  const deferredSearch = useDeferredValue(search);
  const matches = orderedModels(detail.models, detail.current_model, deferredSearch);
  const providerBusy = busy.startsWith(`${detail.id}:`);
  const searching = search.trim() !== "";
  const hidden = matches.length - limit;
  return (
    <section>
      <div className="mb-2 flex items-center gap-2">
        <h3 className="text-[13px] font-semibold text-ink">
          模型 {searching ? `${matches.length}/${detail.models.length}` : detail.models.length}
        </h3>
        <button
          type="button"
          aria-label="刷新模型列表"
          disabled={busy === `${detail.id}:refresh`}
          onClick={onRefresh}
          className="ui-interactive flex items-center gap-1 rounded px-1.5 text-[11px] text-ink-3 hover:bg-bg-hover"
        >
          <RefreshCw aria-hidden size={11} className={cn(busy === `${detail.id}:refresh` && "animate-spin")} /> 刷新
        </button>
        <input
          type="search"
          aria-label="按名字搜索模型"
          placeholder="按名字搜索模型…"
          value={search}
          onChange={(event) => {
            setSearch(event.target.value);
            setLimit(PAGE_ROWS);
          }}
          className="ml-auto h-7 w-[200px] rounded-md border border-border bg-bg-elev px-2 text-[12px] text-ink outline-none focus:border-accent"
        />
      </div>
      <div data-model-list className="max-h-[300px] divide-y divide-border-hairline overflow-y-auto rounded-md border border-border">
        {detail.models.length === 0 && <div className="px-3 py-4 text-center text-[12px] text-ink-4">未配置模型</div>}
        {detail.models.length > 0 && matches.length === 0 && <div className="px-3 py-4 text-center text-[12px] text-ink-4">无匹配模型</div>}
        {matches.slice(0, limit).map((model) => (
          <ModelRow
            key={model}
            detail={detail}
            model={model}
            providerBusy={providerBusy}
            switching={busy === `${detail.id}:model:${model}`}
            onConfigure={() => onConfigure(model)}
            onMakeDefault={() => onMakeDefault(model)}
            onRemove={() => onRemove(model)}
          />
        ))}
        {hidden > 0 && (
          <button type="button" onClick={() => setLimit(limit + PAGE_ROWS)} className="w-full py-2 text-[12px] text-accent hover:bg-bg-hover">
            显示更多（剩余 {hidden}）
          </button>
        )}
      </div>
    </section>
  );
}
