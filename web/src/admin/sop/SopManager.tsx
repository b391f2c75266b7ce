import { FileText, Trash2 } from "lucide-react";
import { useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { AdminPageHeader } from "../AdminPageHeader";
import { ErrorBanner } from "../ErrorBanner";
import { errorText } from "../errorText";
import { Loader } from "../Loader";
import { useServerList } from "../useServerList";
import { SopViewer } from "./SopViewer";
import { deleteQuestion, readSops, sopFacts, type SopEntry } from "./sopModel";

const MAX_DELAYED_PLACES = 12;

function SopRow({ entry, place, onOpen, onDelete }: { entry: SopEntry; place: number; onOpen: () => void; onDelete: () => void }) {
  return (
    <div
      data-sop={entry.name}
      onClick={onOpen}
      style={{ animationDelay: `${Math.min(place, MAX_DELAYED_PLACES) * 0.03}s` }}
      className="flex cursor-pointer animate-[fade-in_0.2s_ease-out_backwards] items-center gap-3 rounded-lg border border-border bg-bg-elev px-4 py-3 hover:border-accent"
    >
      <FileText aria-hidden size={18} className="shrink-0 text-ink-3" />
      <div className="min-w-0 flex-1">
        <div className="truncate text-[14px] font-semibold text-ink">{entry.title}</div>
        {entry.excerpt && <div className="truncate text-[12px] text-ink-3">{entry.excerpt}</div>}
        <div className="mt-0.5 text-[11px] text-ink-4">{sopFacts(entry)}</div>
      </div>
      <Button size="sm" onClick={(event) => (event.stopPropagation(), onOpen())}>
        Open
      </Button>
      <Button size="icon" variant="ghost" aria-label={`删除 ${entry.title}`} onClick={(event) => (event.stopPropagation(), onDelete())}>
        <Trash2 aria-hidden size={14} />
      </Button>
    </div>
  );
}

/** "SOP": the agent's standard operating procedures, to read, edit and delete. */
export default function SopManager() {
  const { items: sops, error, setError, reload: load } = useServerList(() => apiClient.sops.list(), readSops);
  const [openName, setOpenName] = useState<string | null>(null);

  const remove = async (entry: SopEntry) => {
    if (!window.confirm(deleteQuestion(entry.title))) return;
    try {
      await apiClient.sops.remove(entry.name);
      await load();
    } catch (failure) {
      setError(`删除失败：${errorText(failure)}`);
    }
  };

  return (
    <div>
      <AdminPageHeader title="SOP" description="供 Agent 调用的标准操作流程（SOP）" />
      <div className="flex flex-col gap-3 px-7 py-5">
        <ErrorBanner message={error} />
        {!sops && !error && <Loader label="加载 SOP" />}
        {sops?.length === 0 && <div className="py-12 text-center text-[13px] text-ink-4">No SOPs found</div>}
        {sops?.map((entry, place) => (
          <SopRow key={entry.name} entry={entry} place={place} onOpen={() => setOpenName(entry.name)} onDelete={() => void remove(entry)} />
        ))}
      </div>
      {openName !== null && (
        <SopViewer key={openName} name={openName} onClose={() => setOpenName(null)} onChanged={() => void load()} />
      )}
    </div>
  );
}
