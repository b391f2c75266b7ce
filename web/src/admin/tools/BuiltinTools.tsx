import { Boxes } from "lucide-react";
import { useDeferredValue, useEffect, useState } from "react";
import { apiClient } from "../../api";
import { ListSearch } from "../AdminListToolbar";
import { AdminPageHeader } from "../AdminPageHeader";
import { ErrorBanner } from "../ErrorBanner";
import { errorMessage } from "../errorText";
import { ToolDialog } from "./ToolDialog";
import { readTools, searchTools, type Tool } from "./toolModel";

const PLACEHOLDER_CARDS = 6;

function ToolCard({ tool, place, onOpen }: { tool: Tool; place: number; onOpen: () => void }) {
  return (
    <button
      type="button"
      data-tool={tool.name}
      onClick={onOpen}
      style={{ animationDelay: `${Math.min(place * 0.02, 0.2)}s` }}
      className="ui-interactive animate-[rise-in_0.16s_ease-out_backwards] rounded-lg border border-border bg-bg-elev p-3 text-left hover:border-accent"
    >
      <div className="flex items-center gap-2">
        <span className="min-w-0 flex-1 truncate font-mono text-[13px] font-bold text-ink">{tool.name}</span>
        <span className="shrink-0 text-[11px] text-ink-4">{tool.parameters.length} 参数</span>
      </div>
      <p className="mt-1 line-clamp-3 text-[12px] text-ink-3">{tool.description}</p>
    </button>
  );
}

/** "内置工具": the tools built into the server, searchable, each with its parameters. */
export default function BuiltinTools() {
  const [tools, setTools] = useState<Tool[] | null>(null);
  const [error, setError] = useState("");
  const [search, setSearch] = useState("");
  const [open, setOpen] = useState<Tool | null>(null);
  const deferredSearch = useDeferredValue(search);

  useEffect(() => {
    let shown = true;
    apiClient.getTools().then(
      (answer) => shown && setTools(readTools(answer)),
      (failure) => {
        if (!shown) return;
        setError(`获取工具清单失败：${errorMessage(failure)}`);
        setTools([]);
      },
    );
    return () => {
      shown = false;
    };
  }, []);

  const shownTools = tools ? searchTools(tools, deferredSearch) : [];
  return (
    <div>
      <AdminPageHeader
        title="内置工具"
        description="Agent 可调用的内置工具清单（来自 tools_schema.json）。点击卡片查看参数。"
        actions={
          <ListSearch aria-label="搜索工具" placeholder="搜索工具…" value={search} onChange={setSearch} className="w-[200px]" />
        }
      />
      <div className="flex flex-col gap-4 px-7 py-5">
        <ErrorBanner message={error} />
        <div className="grid grid-cols-1 gap-3 md:grid-cols-2 xl:grid-cols-3">
          {!tools &&
            Array.from({ length: PLACEHOLDER_CARDS }, (_, place) => (
              <div key={place} data-placeholder-card className="h-[88px] animate-pulse rounded-lg bg-bg-sunk" />
            ))}
          {shownTools.map((tool, place) => (
            <ToolCard key={tool.name} tool={tool} place={place} onOpen={() => setOpen(tool)} />
          ))}
        </div>
        {tools && !error && shownTools.length === 0 && (
          <div className="flex flex-col items-center gap-2 py-12 text-[13px] text-ink-4">
            <Boxes aria-hidden size={28} className="opacity-40" />
            {search.trim() ? "没有匹配的工具" : "暂无工具"}
          </div>
        )}
      </div>
      <ToolDialog tool={open} onClose={() => setOpen(null)} />
    </div>
  );
}
