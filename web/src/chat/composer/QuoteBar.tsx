import { Quote } from "lucide-react";
import { ClearButton } from "./ClearButton";

export interface QuoteBarProps {
  text: string;
  onClear: () => void;
}

/** The quoted reply the next message answers. */
export function QuoteBar({ text, onClear }: QuoteBarProps) {
  return (
    <div className="flex items-start gap-2 border-b border-border-hairline px-3 py-2 text-[12px]" aria-label="引用">
      <Quote aria-hidden size={12} className="mt-0.5 shrink-0 text-ink-4" />
      <span className="shrink-0 font-medium text-ink-3">引用</span>
      <span className="line-clamp-3 min-w-0 flex-1 whitespace-pre-wrap text-ink-3">{text}</span>
      <ClearButton label="取消引用" size="bar" onClick={onClear} />
    </div>
  );
}
