import { useEffect, useRef } from "react";

export const PEEK_DELAY_MS = 180;

/** The strip at the left edge that peeks the hidden sidebar after the pointer rests in it. */
export function PeekZone({ onPeek }: { onPeek: () => void }) {
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const cancel = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };

  useEffect(() => cancel, []);

  return (
    <div
      data-peek-zone
      className="group fixed inset-y-0 left-0 z-30 w-[14px]"
      onMouseEnter={() => {
        cancel();
        timer.current = setTimeout(onPeek, PEEK_DELAY_MS);
      }}
      onMouseLeave={cancel}
    >
      <div className="absolute inset-y-0 left-0 w-[3px] bg-accent opacity-0 transition-opacity group-hover:opacity-50" />
    </div>
  );
}
