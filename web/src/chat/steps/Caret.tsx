/** The blinking caret at the end of text that is still coming in. */
export function Caret() {
  return <span aria-hidden className="ml-px inline-block h-[1em] w-[2px] translate-y-[2px] animate-pulse bg-ink-3" />;
}
