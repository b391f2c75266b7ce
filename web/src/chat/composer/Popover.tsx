import { useLayoutEffect, useState, type ReactNode, type RefObject } from "react";
import { createPortal } from "react-dom";
import { cn } from "../../shared/cn";
import { placePopover, type Placement } from "./popoverPlacement";

export interface PopoverProps {
  anchor: RefObject<HTMLElement | null>;
  width: number;
  /** The highest the popover may grow. */
  cap?: number;
  onClose: () => void;
  /** Keeps the focus where it is when the popover is pressed (lists under the editor). */
  keepFocus?: boolean;
  label?: string;
  className?: string;
  children: ReactNode;
}

function placementOf(anchor: HTMLElement | null, width: number, cap: number | undefined): Placement | null {
  if (!anchor) return null;
  const box = anchor.getBoundingClientRect();
  return placePopover(box, width, { width: window.innerWidth, height: window.innerHeight }, cap);
}

/** A box that opens upwards from its anchor, over a transparent layer that closes it. */
export function Popover({ anchor, width, cap, onClose, keepFocus = false, label, className, children }: PopoverProps) {
  const [placement, setPlacement] = useState<Placement | null>(() => placementOf(anchor.current, width, cap));

  useLayoutEffect(() => {
    const place = () => setPlacement(placementOf(anchor.current, width, cap));
    place();
    window.addEventListener("resize", place);
    window.addEventListener("scroll", place, true);
    return () => {
      window.removeEventListener("resize", place);
      window.removeEventListener("scroll", place, true);
    };
  }, [anchor, width, cap]);

  if (!placement) return null;
  return createPortal(
    <>
      <div className="fixed inset-0 z-40" onMouseDown={onClose} aria-hidden />
      <div
        role="dialog"
        aria-label={label}
        onMouseDown={keepFocus ? (event) => event.preventDefault() : undefined}
        style={{ left: placement.left, bottom: placement.bottom, maxHeight: placement.maxHeight, width }}
        className={cn(
          "fixed z-50 flex flex-col overflow-hidden rounded-lg border border-border bg-bg-elev text-[13px] text-ink-2 shadow-md",
          className,
        )}
      >
        {children}
      </div>
    </>,
    document.body,
  );
}
