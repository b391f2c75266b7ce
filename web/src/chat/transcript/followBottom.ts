// The transcript follows its end while the user is there: when its content or its own height
// changes, it scrolls to the end, once per frame, from a resize observer (whose callback comes
// after the frame's layout, so nothing is laid out again for it). The user scrolling up (a wheel,
// the keyboard, the scroll bar) stops following; scrolling back to the end, or asking for it,
// follows again. Scrolls the page makes itself (the end sought, content above the view changing
// height) never stop it. While it follows, scrolling reads no layout.

const SLACK_PX = 8;

export interface BottomFollower {
  /** Goes to the end and follows it from there on. */
  resume(behavior?: ScrollBehavior): void;
  stop(): void;
}

const isEditable = (target: EventTarget | null) => target instanceof HTMLElement && (target.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName));

export function followBottom(viewport: HTMLElement, content: HTMLElement): BottomFollower {
  let following = true;
  /** While a key is held or the scroll bar dragged, a scroll up is the user's. */
  let userDriven = false;
  let lastTop = viewport.scrollTop;
  const atEnd = () => viewport.scrollHeight - viewport.scrollTop - viewport.clientHeight <= SLACK_PX;

  const toEnd = () => {
    viewport.scrollTop = viewport.scrollHeight;
    lastTop = viewport.scrollTop;
  };
  const onScroll = () => {
    const up = viewport.scrollTop < lastTop;
    lastTop = viewport.scrollTop;
    if (up && userDriven) following = false;
    // An upward scroll of the page's own (a smooth scroll to an end since passed) goes back to the end.
    else if (up && following && !atEnd()) toEnd();
    else if (!following) following = atEnd();
  };
  // A wheel turned up stops following at once, even when content grows in the same frame.
  const onWheel = (event: WheelEvent) => {
    if (event.deltaY < 0 && viewport.scrollTop > 0) following = false;
  };
  const onKeyDown = (event: KeyboardEvent) => {
    userDriven = !isEditable(event.target);
  };
  const onPointerDown = (event: PointerEvent) => {
    userDriven = event.target === viewport;
  };
  const onRelease = () => {
    userDriven = false;
  };
  const observer = new ResizeObserver(() => {
    if (following) toEnd();
  });
  observer.observe(content);
  observer.observe(viewport);
  const listeners: Array<[EventTarget, string, EventListener]> = [
    [viewport, "scroll", onScroll],
    [viewport, "wheel", onWheel as EventListener],
    [viewport, "pointerdown", onPointerDown as EventListener],
    [document, "keydown", onKeyDown as EventListener],
    [document, "keyup", onRelease],
    [document, "pointerup", onRelease],
  ];
  for (const [target, type, listener] of listeners) target.addEventListener(type, listener, { passive: true });

  return {
    resume(behavior = "auto") {
      following = true;
      viewport.scrollTo({ top: viewport.scrollHeight, behavior });
    },
    stop() {
      observer.disconnect();
      for (const [target, type, listener] of listeners) target.removeEventListener(type, listener);
    },
  };
}
