import { cn } from "../shared/cn";
import type { Notice } from "./useNotice";

/** The notice at the bottom-right corner of the window. */
export function NoticeBox({ notice }: { notice: Notice | null }) {
  if (!notice) return null;
  return (
    <div
      role="status"
      data-notice={notice.tone}
      className={cn(
        "fixed bottom-6 right-6 z-[60] animate-[slide-in-up_0.2s_ease-out] rounded-md px-3 py-2 text-[13px] shadow-lg",
        notice.tone === "success" ? "bg-green-600 text-white" : "bg-red-600 text-white",
      )}
    >
      {notice.text}
    </div>
  );
}
