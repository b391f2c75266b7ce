import { useState } from "react";

export interface TitleEditorProps {
  title: string;
  onSave: (title: string) => void;
}

/** The requirement's title as a heading; a click edits it, Enter or leaving saves, Escape restores. */
export function TitleEditor({ title, onSave }: TitleEditorProps) {
  const [shown, setShown] = useState(title);
  const [draft, setDraft] = useState<string | null>(null);

  const finish = () => {
    const next = (draft ?? "").trim();
    if (next !== "" && next !== shown) {
      setShown(next);
      onSave(next);
    }
    setDraft(null);
  };

  if (draft === null) {
    return (
      <h1
        className="min-w-0 flex-1 cursor-text text-[20px] font-semibold text-ink"
        title="点击编辑标题"
        onClick={() => setDraft(shown)}
      >
        {shown || "未命名任务"}
      </h1>
    );
  }
  return (
    <input
      autoFocus
      aria-label="需求标题"
      value={draft}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={finish}
      onKeyDown={(event) => {
        if (event.key === "Enter") finish();
        if (event.key === "Escape") setDraft(null);
      }}
      className="min-w-0 flex-1 rounded-sm border border-accent bg-bg-elev px-2 text-[20px] font-semibold text-ink outline-none"
    />
  );
}
