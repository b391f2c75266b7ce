import { X } from "lucide-react";
import { cn } from "../../shared/cn";

const SIZES = {
  /** On an attachment chip or thumbnail. */
  chip: { box: "h-4 w-4 rounded-full", icon: 11 },
  /** At the end of a bar above the editor. */
  bar: { box: "h-5 w-5 rounded-sm", icon: 12 },
} as const;

export interface ClearButtonProps {
  /** Its name and tooltip, e.g. "移除附件". */
  label: string;
  size: keyof typeof SIZES;
  onClick: () => void;
}

/** The small cross that takes something back out of the message being written. */
export function ClearButton({ label, size, onClick }: ClearButtonProps) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      onClick={onClick}
      className={cn("ui-interactive flex shrink-0 items-center justify-center text-ink-4 hover:bg-bg-hover hover:text-ink", SIZES[size].box)}
    >
      <X aria-hidden size={SIZES[size].icon} />
    </button>
  );
}
