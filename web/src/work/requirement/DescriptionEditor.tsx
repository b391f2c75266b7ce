import { useLayoutEffect, useRef, useState } from "react";
import { isSubmitChord } from "../dialogKeys";

export interface DescriptionEditorProps {
  description: string;
  onSave: (description: string) => void;
}

/** The description: read-only until focused, grows with its text, saved when it loses the focus. */
export function DescriptionEditor({ description, onSave }: DescriptionEditorProps) {
  const [shown, setShown] = useState(description);
  const [draft, setDraft] = useState(description);
  const [editing, setEditing] = useState(false);
  const box = useRef<HTMLTextAreaElement>(null);
  const restoring = useRef(false);

  useLayoutEffect(() => {
    const area = box.current;
    if (!area) return;
    area.style.height = "auto";
    area.style.height = `${area.scrollHeight}px`;
  }, [draft]);

  const leave = () => {
    setEditing(false);
    if (restoring.current) {
      restoring.current = false;
      setDraft(shown);
      return;
    }
    const next = draft.trim();
    setDraft(next);
    if (next !== shown) {
      setShown(next);
      onSave(next);
    }
  };

  return (
    <textarea
      ref={box}
      aria-label="需求描述"
      rows={1}
      readOnly={!editing}
      value={draft}
      placeholder="添加描述…"
      onFocus={() => setEditing(true)}
      onBlur={leave}
      onChange={(event) => setDraft(event.target.value)}
      onKeyDown={(event) => {
        if (event.key === "Escape") {
          restoring.current = true;
          event.currentTarget.blur();
        } else if (isSubmitChord(event)) {
          event.preventDefault();
          event.currentTarget.blur();
        }
      }}
      className="w-full resize-none overflow-hidden whitespace-pre-wrap rounded-sm border border-transparent bg-transparent px-1 py-0.5 text-[13px] text-ink-2 outline-none placeholder:text-ink-4 focus:border-accent focus:bg-bg-elev"
    />
  );
}
