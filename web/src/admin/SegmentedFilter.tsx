import { cn } from "../shared/cn";

export interface SegmentedFilterProps<T extends string> {
  value: T;
  options: ReadonlyArray<{ value: T; label: string }>;
  onChange: (value: T) => void;
  "aria-label": string;
}

/** A row of buttons of which one is chosen. */
export function SegmentedFilter<T extends string>({ value, options, onChange, "aria-label": label }: SegmentedFilterProps<T>) {
  return (
    <div role="radiogroup" aria-label={label} className="inline-flex rounded-md border border-border bg-bg-sunk p-0.5">
      {options.map((option) => (
        <button
          key={option.value}
          type="button"
          role="radio"
          aria-checked={option.value === value}
          onClick={() => onChange(option.value)}
          className={cn(
            "ui-interactive h-7 rounded-sm px-3 text-[12px]",
            option.value === value ? "bg-bg-elev font-medium text-ink shadow-sm" : "text-ink-3 hover:text-ink",
          )}
        >
          {option.label}
        </button>
      ))}
    </div>
  );
}
