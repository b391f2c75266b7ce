// Rows of a long list drawn only where they can be seen: the rows in view and a few on either
// side are in the document, the rest is empty space of their estimated height. The row that
// holds the focus stays drawn while it scrolls away, so a key press still finds it.

import { defaultRangeExtractor, useVirtualizer, type Range } from "@tanstack/react-virtual";
import { useCallback, useEffect, useRef, useState, type FocusEvent, type KeyboardEvent, type RefObject } from "react";
import { keepIndexes } from "./windowRange";

/** The attribute that names a drawn row's place in the list. */
export const ROW_INDEX = "data-row-index";

export interface WindowedRowsOptions {
  count: number;
  /** The element that scrolls the rows. */
  scroller: RefObject<HTMLElement>;
  /** A row's height before it is measured, in pixels. */
  estimate: number | ((index: number) => number);
  /** Rows drawn beyond each edge of the view. */
  overscan?: number;
  /** The distance from the scroller's content top to the first row, for rows below other content. */
  scrollMargin?: number;
  /** The space between rows, in pixels. */
  gap?: number;
  /** The height of what covers the scroller's top (a sticky header), kept clear when a row scrolls into view. */
  coveredTop?: number;
  getKey?: (index: number) => string | number;
  /** The side that holds still when rows come or go at the other end: "end" for a feed whose older rows are put in front. */
  anchorTo?: "start" | "end";
}

/** The place of the drawn row that holds `element`, or null outside the rows. */
export const rowIndexOf = (element: Element | null): number | null => {
  const value = element?.closest(`[${ROW_INDEX}]`)?.getAttribute(ROW_INDEX);
  return value == null ? null : Number(value);
};

export function useWindowedRows({ count, scroller, estimate, overscan = 6, scrollMargin = 0, gap = 0, coveredTop = 0, getKey, anchorTo }: WindowedRowsOptions) {
  const focused = useRef<number | null>(null);
  const [pendingFocus, setPendingFocus] = useState<{ index: number; pick: (row: HTMLElement) => HTMLElement | null } | null>(null);

  const rangeExtractor = useCallback(
    (range: Range) => keepIndexes(defaultRangeExtractor(range), [focused.current ?? undefined], range.count),
    [],
  );

  const rows = useVirtualizer({
    count,
    getScrollElement: () => scroller.current,
    estimateSize: typeof estimate === "number" ? () => estimate : estimate,
    overscan,
    scrollMargin,
    gap,
    scrollPaddingStart: coveredTop,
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

  /** Scrolls row `index` into view and focuses what `pick` finds in it (the row itself unless given). */
  const focusRow = useCallback(
    (index: number, pick: (row: HTMLElement) => HTMLElement | null = (row) => row) => {
      if (index < 0 || index >= count) return;
      focused.current = index;
      rows.scrollToIndex(index, { align: "auto" });
      setPendingFocus({ index, pick });
    },
    [count, rows],
  );

  /**
   * Up and down arrows move the focus to the row above or below, Home and End to the first and
   * the last; `pick` finds the control to focus in the new row, given the key. Other keys and keys
   * typed in a text field are left alone.
   */
  const moveByKey = (event: KeyboardEvent, pick: (row: HTMLElement, key: string) => HTMLElement | null) => {
    const target = event.target as HTMLElement;
    if (event.altKey || event.ctrlKey || event.metaKey || target.closest("input, textarea, [contenteditable=true]")) return;
    const index = rowIndexOf(target);
    if (index === null) return;
    const next = { ArrowDown: index + 1, ArrowUp: index - 1, Home: 0, End: count - 1 }[event.key];
    if (next === undefined) return;
    event.preventDefault();
    focusRow(Math.max(0, Math.min(count - 1, next)), (row) => pick(row, event.key));
  };

  /** Handlers for the rows' container: they note which row holds the focus. */
  const focusTracking = {
    onFocus: (event: FocusEvent) => {
      focused.current = rowIndexOf(event.target as Element);
    },
    onBlur: (event: FocusEvent) => {
      if (rowIndexOf(event.relatedTarget as Element | null) === null) focused.current = null;
    },
  };

  const items = rows.getVirtualItems();
  const total = rows.getTotalSize();
  // For rows laid out one after another (a table's): the empty space before each drawn row, and after the last.
  const spaced = items.map((item, place) => ({
    item,
    spaceBefore: item.start - (items[place - 1]?.end ?? rows.options.scrollMargin - gap) - gap,
  }));
  const last = items.at(-1);
  const after = last ? total - (last.end - rows.options.scrollMargin) : total;
  return { rows, items, spaced, total, after, focusRow, moveByKey, focusTracking };
}

/**
 * The distance from the top of the scroller's content to `list`, for rows that follow other
 * content in the same scroller; followed as that content and the list change size.
 */
export function useOffsetIn(scroller: RefObject<HTMLElement>, list: RefObject<HTMLElement>): number {
  const [offset, setOffset] = useState(0);
  // After the whole commit, when the scroller (often an ancestor of the caller) has its element too.
  useEffect(() => {
    const outer = scroller.current;
    const inner = list.current;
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
