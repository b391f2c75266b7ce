import { PanelLeftOpen } from "lucide-react";
import { forwardRef } from "react";

/**
 * The keyboard's way back to the hidden sidebar (the pointer has the peek zone): the first Tab
 * stop of the window, drawn at the top left while it holds the focus.
 */
export const ShowSidebarButton = forwardRef<HTMLButtonElement, { onShow: () => void }>(function ShowSidebarButton({ onShow }, ref) {
  return (
    <button
      ref={ref}
      type="button"
      data-show-sidebar=""
      onClick={onShow}
      className="ui-interactive fixed left-2 top-2 z-50 flex h-8 items-center gap-1.5 rounded-md border border-border bg-bg-elev px-2.5 text-[12px] text-ink-2 shadow-md [&:not(:focus)]:-translate-x-[calc(100%+16px)]"
    >
      <PanelLeftOpen aria-hidden size={14} />
      显示侧栏
    </button>
  );
});
