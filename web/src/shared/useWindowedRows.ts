// Rows of a long list drawn only where they can be seen: the rows in view and a few on either
// side are in the document, the rest is empty space of their estimated height. The row that
// holds the focus stays drawn while it scrolls away, so a key press still finds it, and a list
// that pages asks for more whenever the view comes near its end.

import { defaultRangeExtractor, useVirtualizer, type Range } from "@tanstack/react-virtual";
import { useCallback, useEffect, useRef, useState, type FocusEvent, type KeyboardEvent, type RefObject } from "react";
import { keepIndexes } from "./windowRange";

/** The attribute that names a drawn row's place in the list. */
export const ROW_INDEX = "data-row-index";

type RowKey = string | number;

/** A list that loads more rows when the view comes within `margin` pixels of its end. */
export interface NearEnd {
  margin: number;
  /** Asks for more; null while no more can be asked for (a load runs, or there is no more). */
  onReach: (() => void) | null;
  /** Also ask, after each change, while the content is not taller than the view plus `margin`. */
  fill: boolean;
}

export interface WindowedRowsOptions {
  count: number;
  /** The element that scrolls the rows. */
  scroller: RefObject<HTMLElement>;
  /** The element at whose top the rows begin, for rows below other content in the scroller. */
  start?: RefObject<HTMLElement>;
  /** What comes before the rows stays over the scroller's top (a sticky header): a row scrolled into view is kept clear of it. */
  startStaysOnTop?: boolean;
  /** A row's height before it is measured, in pixels. */
  estimate: number | ((index: number) => number);
  /** Rows drawn beyond each edge of the view. */
  overscan?: number;
  /** The space between rows, in pixels. */
  gap?: number;
  /**
   * The row's key. Made again only when the rows change (useCallback over them): a new function
   * works out the place of every row again, which in a long list costs more than a frame.
   */
  getKey?: (index: number) => RowKey;
  /** The rows the arrow keys, Home and End stop at (every row when not given). */
  isStop?: (index: number) => boolean;
  /** Rows kept drawn wherever the list is scrolled, besides the focused one (a row whose menu is open). */
  keep?: readonly number[];
  nearEnd?: NearEnd;
  /** The side that holds still when rows come or go at the other end: "end" for a feed whose older rows are put in front. */
  anchorTo?: "start" | "end";
}

/** The place of the drawn row that holds `element`, or null outside the rows. */
export const rowIndexOf = (element: Element | null): number | null => {
  const value = element?.closest(`[${ROW_INDEX}]`)?.getAttribute(ROW_INDEX);
  return value == null ? null : Number(value);
};

const distanceToEnd = (element: HTMLElement) => element.scrollHeight - element.scrollTop - element.clientHeight;

const WALKS: Record<string, (from: number, count: number) => [begin: number, step: number]> = {
  ArrowDown: (from) => [from + 1, 1],
  ArrowUp: (from) => [from - 1, -1],
  Home: () => [0, 1],
  End: (_from, count) => [count - 1, -1],
};

/** The stop a key moves to from `from`; undefined when there is none that way. */
function stopFor(key: string, from: number, count: number, isStop: (index: number) => boolean): number | undefined {
  const walk = WALKS[key];
  if (!walk) return undefined;
  const [begin, step] = walk(from, count);
  for (let index = begin; index >= 0 && index < count; index += step) if (isStop(index)) return index;
  return undefined;
}

export function useWindowedRows({
  count,
  scroller,
  start,
  startStaysOnTop = false,
  estimate,
  overscan = 6,
  gap = 0,
  getKey,
  isStop,
  keep = [],
  nearEnd,
  anchorTo,
}: WindowedRowsOptions) {
  const offset = useOffsetIn(scroller, start);
  const keyAt = (index: number): RowKey => getKey?.(index) ?? index;
  // The focused row by its key, so it stays the same row when rows come in before it.
  const focused = useRef<{ index: number; key: RowKey } | null>(null);
  const [pendingFocus, setPendingFocus] = useState<{ index: number; pick: (row: HTMLElement) => HTMLElement | null } | null>(null);
  const latest = useRef({ count, keyAt, keep });
  latest.current = { count, keyAt, keep };

  /** Where the focused row is now; searched for when rows before it came or went. */
  const focusedIndex = () => {
    const row = focused.current;
    const { count, keyAt } = latest.current;
    if (!row) return undefined;
    if (row.index < count && keyAt(row.index) === row.key) return row.index;
    for (let index = 0; index < count; index++) {
      if (keyAt(index) === row.key) {
        focused.current = { index, key: row.key };
        return index;
      }
    }
    focused.current = null;
    return undefined;
  };

  const kept = keep.join(",");
  const rangeExtractor = useCallback(
    (range: Range) => keepIndexes(defaultRangeExtractor(range), [focusedIndex(), ...latest.current.keep], range.count),
    // A new function when the kept rows change, so the window is worked out again.
    [kept],
  );

  const virtualizer = useVirtualizer({
    count,
    getScrollElement: () => scroller.current,
    estimateSize: typeof estimate === "number" ? () => estimate : estimate,
    overscan,
    scrollMargin: offset,
    gap,
    scrollPaddingStart: startStaysOnTop ? offset : 0,
    getItemKey: getKey,
    anchorTo,
    rangeExtractor,
    indexAttribute: ROW_INDEX,
  });

  // A row asked to take the focus gets it once it is drawn.
  useEffect(() => {
    if (!pendingFocus) return;
    const row = scroller.current?.querySelector<HTMLElement>(`[${ROW_INDEX}="${pendingFocus.index}"]`);
    const target = row && pendingFocus.pick(row);
    if (!target) return;
    target.focus({ preventScroll: true });
    setPendingFocus(null);
  });

  usePaging(scroller, count, nearEnd);

  /** Scrolls row `index` into view and focuses what `pick` finds in it (the row itself unless given). */
  const focusRow = useCallback(
    (index: number, pick: (row: HTMLElement) => HTMLElement | null = (row) => row) => {
      if (index < 0 || index >= count) return;
      focused.current = { index, key: latest.current.keyAt(index) };
      virtualizer.scrollToIndex(index, { align: "auto" });
      setPendingFocus({ index, pick });
    },
    [count, virtualizer],
  );

  /**
   * Up and down arrows move the focus to the stop above or below, Home and End to the first and
   * the last; `pick` finds the control to focus in the new row, given the key. Other keys, keys
   * typed in a text field and keys a control inside the row has handled are left alone.
   */
  const moveByKey = (event: KeyboardEvent, pick: (row: HTMLElement, key: string) => HTMLElement | null) => {
    const target = event.target as HTMLElement;
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    if (target.closest("input, textarea, [contenteditable=true]")) return;
    const index = rowIndexOf(target);
    if (index === null || !(event.key in WALKS)) return;
    event.preventDefault();
    const next = stopFor(event.key, index, count, isStop ?? (() => true));
    if (next !== undefined) focusRow(next, (row) => pick(row, event.key));
  };

  /** Handlers for the rows' container: they note which row holds the focus. */
  const focusTracking = {
    onFocus: (event: FocusEvent) => {
      const index = rowIndexOf(event.target as Element);
      focused.current = index === null ? null : { index, key: keyAt(index) };
    },
    onBlur: (event: FocusEvent) => {
      if (rowIndexOf(event.relatedTarget as Element | null) === null) focused.current = null;
    },
  };

  const items = virtualizer.getVirtualItems();
  const total = virtualizer.getTotalSize();
  // For rows laid out one after another (a table's): the empty space before each drawn row, and after the last.
  const spaced = items.map((item, place) => ({
    item,
    spaceBefore: item.start - (items[place - 1]?.end ?? offset - gap) - gap,
  }));
  const last = items.at(-1);
  const after = last ? total - (last.end - offset) : total;
  return { virtualizer, offset, items, spaced, total, after, focusRow, moveByKey, focusTracking };
}

/**
 * Asks for more rows while the view is near the end: on every scroll that ends there, and after
 * each change of the rows or of whether more can be asked for, while the view is still where the
 * user left it at the end (a page that brought nothing new changes no scroll position, so
 * nothing else would ask again) or, with `fill`, while the rows do not fill the view.
 */
function usePaging(scroller: RefObject<HTMLElement>, count: number, nearEnd: NearEnd | undefined) {
  const latest = useRef(nearEnd);
  latest.current = nearEnd;
  const scrolledToEnd = useRef(false);
  const paging = nearEnd !== undefined;

  useEffect(() => {
    const element = scroller.current;
    if (!element || !paging) return;
    const onScroll = () => {
      const now = latest.current;
      if (!now) return;
      scrolledToEnd.current = distanceToEnd(element) < now.margin;
      if (scrolledToEnd.current) now.onReach?.();
    };
    element.addEventListener("scroll", onScroll, { passive: true });
    return () => element.removeEventListener("scroll", onScroll);
  }, [scroller, paging]);

  const canAsk = nearEnd?.onReach != null;
  const fill = nearEnd?.fill ?? false;
  useEffect(() => {
    if (!canAsk) return;
    // In the next frame, once the new rows are laid out.
    const frame = requestAnimationFrame(() => {
      const element = scroller.current;
      const now = latest.current;
      if (!element || !now?.onReach) return;
      const short = element.scrollHeight <= element.clientHeight + now.margin;
      const stillAtEnd = scrolledToEnd.current && distanceToEnd(element) < now.margin;
      if ((now.fill && short) || stillAtEnd) now.onReach();
    });
    return () => cancelAnimationFrame(frame);
  }, [scroller, count, canAsk, fill]);
}

/**
 * The distance from the top of the scroller's content to `list`, for rows that follow other
 * content in the same scroller; followed as that content and the list change size. 0 without a list.
 */
function useOffsetIn(scroller: RefObject<HTMLElement>, list: RefObject<HTMLElement> | undefined): number {
  const [offset, setOffset] = useState(0);
  // After the whole commit, when the scroller (often an ancestor of the caller) has its element too.
  useEffect(() => {
    const outer = scroller.current;
    const inner = list?.current;
    if (!outer || !inner) return;
    const measure = () => {
      const value = inner.getBoundingClientRect().top - outer.getBoundingClientRect().top + outer.scrollTop;
      setOffset((now) => (Math.abs(now - value) < 1 ? now : value));
    };
    measure();
    const watcher = new ResizeObserver(measure);
    for (let node = inner.parentElement; node && node !== outer; node = node.parentElement) watcher.observe(node);
    return () => watcher.disconnect();
  }, [scroller, list]);
  return offset;
}
