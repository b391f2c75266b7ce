import { Search } from "lucide-react";
import type { InputHTMLAttributes, ReactNode, Ref } from "react";
import { cn } from "./cn";

export interface SearchHeaderProps extends Omit<InputHTMLAttributes<HTMLInputElement>, "className" | "size"> {
  /** The field's accessible name; also its placeholder unless one is given. */
  label: string;
  /** "menu" in pickers and menus, "dialog" in the larger switcher. */
  size?: "menu" | "dialog";
  /** The spacing of the header row in its container. */
  className?: string;
  fieldClassName?: string;
  fieldRef?: Ref<HTMLInputElement>;
  /** Drawn after the field: a clear button, a key hint. */
  trailing?: ReactNode;
}

/** The search row at the top of a list: a magnifier, the field, and what follows it. */
export function SearchHeader({ label, size = "menu", className, fieldClassName, fieldRef, trailing, placeholder, ...field }: SearchHeaderProps) {
  return (
    <div className={cn("flex shrink-0 items-center gap-2 border-b border-border-hairline focus-within:border-accent", className)}>
      <Search aria-hidden size={size === "dialog" ? 15 : 13} className="shrink-0 text-ink-4" />
      <input
        ref={fieldRef}
        placeholder={placeholder ?? label}
        aria-label={label}
        autoComplete="off"
        autoCorrect="off"
        autoCapitalize="off"
        spellCheck={false}
        className={cn(
          "min-w-0 flex-1 bg-transparent text-ink outline-none placeholder:text-ink-4",
          size === "dialog" ? "text-[14px]" : "text-[13px]",
          fieldClassName,
        )}
        {...field}
      />
      {trailing}
    </div>
  );
}
