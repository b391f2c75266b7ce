// The transcript follows its end while the user is there: when its content or its own height
// changes, it scrolls to the end, once per frame, from a resize observer (whose callback comes
// after the frame's layout, so nothing is laid out again for it). A user who scrolls up stops
// following; scrolling back to the end, or asking for it, follows again. While it follows,
// scrolling reads no layout.

const SLACK_PX = 8;

export interface BottomFollower {
  /** Goes to the end and follows it from there on. */
  resume(behavior?: ScrollBehavior): void;
  stop(): void;
}

export function followBottom(viewport: HTMLElement, content: HTMLElement): BottomFollower {
  let following = true;
  let lastTop = viewport.scrollTop;
  const atEnd = () => viewport.scrollHeight - viewport.scrollTop - viewport.clientHeight <= SLACK_PX;

  const onScroll = () => {
    const top = viewport.scrollTop;
    // Up and away from the end is the user's doing; content that shrank leaves the view at the end.
    if (top < lastTop) following = atEnd();
    else if (!following) following = atEnd();
    lastTop = top;
  };
  // A wheel turned up is the user's too, even when content grows in the same frame.
  const onWheel = (event: WheelEvent) => {
    if (event.deltaY < 0 && viewport.scrollTop > 0) following = false;
  };
  const observer = new ResizeObserver(() => {
    if (!following) return;
    viewport.scrollTop = viewport.scrollHeight;
    lastTop = viewport.scrollTop;
  });
  observer.observe(content);
  observer.observe(viewport);
  viewport.addEventListener("scroll", onScroll, { passive: true });
  viewport.addEventListener("wheel", onWheel, { passive: true });

  return {
    resume(behavior = "auto") {
      following = true;
      viewport.scrollTo({ top: viewport.scrollHeight, behavior });
    },
    stop() {
      observer.disconnect();
      viewport.removeEventListener("scroll", onScroll);
      viewport.removeEventListener("wheel", onWheel);
    },
  };
}
