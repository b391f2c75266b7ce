import { useEffect, useRef, useState } from "react";

export interface RenameFieldProps {
  title: string;
  onCommit: (title: string) => void;
  onCancel: () => void;
}

/** The title as a text field: Enter or leaving commits a changed, non-empty title; Escape cancels. */
export function RenameField({ title, onCommit, onCancel }: RenameFieldProps) {
  const [text, setText] = useState(title);
  const field = useRef<HTMLInputElement>(null);
  const done = useRef(false);

  useEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, []);

  const finish = (commit: boolean) => {
    if (done.current) return;
    done.current = true;
    const trimmed = text.trim();
    if (commit && trimmed !== "" && trimmed !== title) onCommit(trimmed);
    else onCancel();
  };

  return (
    <input
      ref={field}
      value={text}
      aria-label="会话标题"
      onChange={(event) => setText(event.target.value)}
      onClick={(event) => event.stopPropagation()}
      onKeyDown={(event) => {
        if (event.key === "Enter") finish(true);
        else if (event.key === "Escape") finish(false);
      }}
      onBlur={() => finish(true)}
      className="h-6 min-w-0 flex-1 rounded-xs border border-border-strong bg-bg-elev px-1.5 text-[13px] text-ink outline-none"
    />
  );
}
