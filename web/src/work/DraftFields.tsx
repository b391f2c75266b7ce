import type { KeyboardEvent, RefObject } from "react";

const FIELD = "w-full rounded-md border border-border bg-bg-elev px-3 py-2 text-[13px] text-ink outline-none placeholder:text-ink-4 focus:border-accent";

export interface DraftFieldProps {
  label: string;
  placeholder: string;
  value: string;
  onChange: (value: string) => void;
}

export interface DraftFieldsProps {
  titleRef: RefObject<HTMLInputElement>;
  title: DraftFieldProps & { onKeyDown?: (event: KeyboardEvent<HTMLInputElement>) => void };
  description: DraftFieldProps & { rows: number };
}

/** The title line and the description box of a new project or requirement. */
export function DraftFields({ titleRef, title, description }: DraftFieldsProps) {
  return (
    <>
      <input
        ref={titleRef}
        aria-label={title.label}
        placeholder={title.placeholder}
        value={title.value}
        onChange={(event) => title.onChange(event.target.value)}
        onKeyDown={title.onKeyDown}
        className={FIELD}
      />
      <textarea
        aria-label={description.label}
        placeholder={description.placeholder}
        rows={description.rows}
        value={description.value}
        onChange={(event) => description.onChange(event.target.value)}
        className={`${FIELD} resize-none`}
      />
    </>
  );
}
