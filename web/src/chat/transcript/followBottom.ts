// The transcript follows its end while the user is there: when its content or its own height
// changes, it scrolls to the end, once per frame, from a resize observer (whose callback comes
// after the frame's layout, so nothing is laid out again for it). A scroll up away from the end
// (the user's, or the page bringing something above into view) stops following; scrolling back
// to the end, or asking for it, follows again. While it follows, scrolling reads no layout.
// The browser's scroll anchoring stays off (see transcript.css): the windowed rows hold the view
// themselves when rows above come in or change height.

const SLACK_PX = 8;

export interface BottomFollower {
  /** Goes to the end and follows it from there on. */
  resume(behavior?: ScrollBehavior): void;
  stop(): void;
}

export function followBottom(viewport: HTMLElement, content: HTMLElement): BottomFollower {
  let following = true;
  /** A smooth scroll to the end is under way: the end it set out for may have moved on. */
  let seeking = false;
  let lastTop = viewport.scrollTop;
  const atEnd = () => viewport.scrollHeight - viewport.scrollTop - viewport.clientHeight <= SLACK_PX;
  const toEnd = () => {
    viewport.scrollTop = viewport.scrollHeight;
    lastTop = viewport.scrollTop;
  };

  const onScroll = () => {
    const up = viewport.scrollTop < lastTop;
    lastTop = viewport.scrollTop;
    if (seeking) {
      // The content grew under the smooth scroll, which then turned back towards where the end was.
      if (up) toEnd();
      seeking = !atEnd();
    } else if (up || !following) {
      // Content that shrank leaves the view at the end, still following.
      following = atEnd();
    }
  };
  // A wheel turned up stops following at once, even when content grows in the same frame.
  const onWheel = (event: WheelEvent) => {
    if (event.deltaY >= 0 || viewport.scrollTop === 0) return;
    following = false;
    seeking = false;
  };
  const observer = new ResizeObserver(() => {
    if (following) toEnd();
  });
  observer.observe(content);
  observer.observe(viewport);
  viewport.addEventListener("scroll", onScroll, { passive: true });
  viewport.addEventListener("wheel", onWheel, { passive: true });

  return {
    resume(behavior = "auto") {
      following = true;
      seeking = behavior === "smooth";
      viewport.scrollTo({ top: viewport.scrollHeight, behavior });
    },
    stop() {
      following = false;
      observer.disconnect();
      viewport.removeEventListener("scroll", onScroll);
      viewport.removeEventListener("wheel", onWheel);
    },
  };
}
