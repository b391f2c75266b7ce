import { ArrowDown } from "lucide-react";
import { useEffect, useState, type RefObject } from "react";

const SLACK_PX = 8;

/** A button to the end of the transcript while the end is out of view; the transcript follows the end again. */
export function ScrollToBottom({ viewport, running, onClick }: { viewport: RefObject<HTMLElement>; running: boolean; onClick: () => void }) {
  const [away, setAway] = useState(false);
  useEffect(() => {
    const element = viewport.current;
    if (!element) return;
    const measure = () => setAway(element.scrollHeight - element.scrollTop - element.clientHeight > SLACK_PX);
    measure();
    element.addEventListener("scroll", measure, { passive: true });
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    if (element.firstElementChild) observer.observe(element.firstElementChild);
    return () => {
      element.removeEventListener("scroll", measure);
      observer.disconnect();
    };
  }, [viewport]);
  if (!away) return null;
  return (
    <button
      type="button"
      aria-label={running ? "有新内容，滚动到最新消息" : "滚动到对话底部"}
      className="absolute bottom-3 left-1/2 z-10 inline-flex -translate-x-1/2 items-center gap-1 rounded-full border border-border bg-bg-elev px-3 py-1 text-[12px] text-ink-2 shadow-md hover:bg-bg-hover"
      onClick={onClick}
    >
      <ArrowDown size={13} />
      {running ? "有新内容" : "回到最新"}
    </button>
  );
}
