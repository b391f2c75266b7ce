import { useRef, useState } from "react";
import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { workStore, type WorkProject } from "../stores/workStore";
import { actionError } from "./actionError";

/** The project's name as a heading; a click edits it, Enter or leaving saves, Escape restores. */
export function ProjectName({ project, onError }: { project: WorkProject; onError: (message: string) => void }) {
  const [draft, setDraft] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const inFlight = useRef(false);

  const save = async () => {
    const name = (draft ?? "").trim();
    if (name === "" || name === project.name || inFlight.current) return setDraft(null);
    inFlight.current = true;
    setSaving(true);
    try {
      const answer = await apiClient.work.updateProject(project.id, { name });
      if (isRecord(answer) && typeof answer.id === "string") workStore.replaceProject(answer as WorkProject);
      setDraft(null);
    } catch (error) {
      onError(actionError(error, "修改项目名称失败"));
    } finally {
      inFlight.current = false;
      setSaving(false);
    }
  };

  if (draft === null) {
    return (
      <h1 className="min-w-0 truncate text-[20px] font-semibold text-ink">
        <button type="button" title="编辑项目名称" className="max-w-full truncate text-left" onClick={() => setDraft(project.name)}>
          {project.name}
        </button>
      </h1>
    );
  }
  return (
    <input
      autoFocus
      aria-label="项目名称"
      value={draft}
      disabled={saving}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={() => void save()}
      onKeyDown={(event) => {
        if (event.key === "Enter") void save();
        if (event.key === "Escape") setDraft(null);
      }}
      className="w-full max-w-[480px] rounded-sm border border-border bg-bg-elev px-2 py-0.5 text-[20px] font-semibold text-ink outline-none focus:border-accent"
    />
  );
}
