import { forwardRef, type ButtonHTMLAttributes } from "react";
import { cn } from "./cn";

export type ButtonVariant = "primary" | "ghost" | "outline";
export type ButtonSize = "sm" | "md" | "icon";

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
}

const VARIANT_CLASSES: Record<ButtonVariant, string> = {
  primary: "bg-accent text-bg-elev hover:opacity-90 active:scale-[0.97]",
  ghost: "text-ink-3 hover:bg-bg-hover hover:text-ink active:bg-bg-active",
  outline: "border border-border bg-bg-elev text-ink-2 hover:bg-bg-hover active:bg-bg-active",
};

const SIZE_CLASSES: Record<ButtonSize, string> = {
  sm: "h-7 px-3 text-[12px] rounded-sm",
  md: "h-8 px-3.5 text-[13px] rounded-md",
  icon: "h-7 w-7 rounded-sm",
};

/** The base button of every page. */
export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button(
  { variant = "outline", size = "md", className, type = "button", ...props },
  ref,
) {
  return (
    <button
      ref={ref}
      type={type}
      className={cn(
        "inline-flex shrink-0 items-center justify-center gap-1.5 whitespace-nowrap font-medium",
        "transition-[color,background-color,border-color,opacity,transform] duration-150 ease-out",
        "disabled:pointer-events-none disabled:opacity-50",
        VARIANT_CLASSES[variant],
        SIZE_CLASSES[size],
        className,
      )}
      {...props}
    />
  );
});
