// A page's cards in a grid of which only the rows in view are drawn. The grid lies in the
// page's scrolling area below the header; its number of columns follows its width.

import { Fragment, useCallback, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { ROW_INDEX, useWindowedRows } from "../shared/useWindowedRows";

export interface WindowedCardsProps<T> {
  items: readonly T[];
  keyOf: (item: T) => string;
  /** The columns for the grid's width in pixels. */
  columnsFor: (width: number) => number;
  /** A row's height before it is measured, gap excluded. */
  rowEstimate: number;
  /**
   * One card. `place` is its place among the cards drawn when the grid first shows (they enter
   * one after another); null for cards drawn later, by scrolling, which show at once.
   */
  renderCard: (item: T, place: number | null) => ReactNode;
}

const GAP_PX = 12;

/** Columns at least `min` pixels wide, as CSS `repeat(auto-fill, minmax(min, 1fr))` makes them. */
export const columnsOfAtLeast = (min: number) => (width: number) => Math.max(1, Math.floor((width + GAP_PX) / (min + GAP_PX)));

/** One column in a narrow window, two from 768 pixels, three from 1,280 pixels of window width. */
export const columnsByWindow = () => (window.innerWidth >= 1280 ? 3 : window.innerWidth >= 768 ? 2 : 1);

const focusablesIn = (card: Element | undefined) =>
  card ? [...card.querySelectorAll<HTMLElement>("button:not(:disabled), a[href], input, [tabindex]:not([tabindex='-1'])")] : [];

function scrollParentOf(element: HTMLElement | null): HTMLElement | null {
  for (let node = element?.parentElement ?? null; node; node = node.parentElement) {
    if (/(auto|scroll)/.test(getComputedStyle(node).overflowY)) return node;
  }
  return null;
}

export function WindowedCards<T>({ items, keyOf, columnsFor, rowEstimate, renderCard }: WindowedCardsProps<T>) {
  const grid = useRef<HTMLDivElement>(null);
  const scroller = useRef<HTMLElement | null>(null);
  const [columns, setColumns] = useState(0);
  const entering = useRef<Set<string> | null>(null);

  useLayoutEffect(() => {
    const box = grid.current;
    if (!box) return;
    scroller.current = scrollParentOf(box);
    const measure = () => setColumns(columnsFor(box.clientWidth));
    measure();
    const watcher = new ResizeObserver(measure);
    watcher.observe(box);
    return () => watcher.disconnect();
  }, [columnsFor]);

  const perRow = Math.max(1, columns);
  const rowCount = columns === 0 ? 0 : Math.ceil(items.length / perRow);
  const { virtualizer, offset, items: drawn, total, moveByKey, focusTracking } = useWindowedRows({
    count: rowCount,
    scroller,
    estimate: rowEstimate,
    overscan: 2,
    gap: GAP_PX,
    start: grid,
    getKey: useCallback(
      (row: number) => {
        const first = items[row * perRow];
        return first === undefined ? row : keyOf(first);
      },
      [items, perRow, keyOf],
    ),
  });

  if (entering.current === null && drawn.length > 0) {
    entering.current = new Set(drawn.flatMap((row) => items.slice(row.index * perRow, (row.index + 1) * perRow).map(keyOf)));
  }
  const placeOf = (key: string, place: number) => (entering.current === null || entering.current.has(key) ? place : null);

  return (
    <div
      ref={grid}
      className="relative"
      style={{ height: total }}
      onKeyDown={(event) => {
        // The focus moves to the same control of the card in the same column (Home and End: the first and the last card).
        const target = event.target as HTMLElement;
        const card = [...(target.closest(`[${ROW_INDEX}]`)?.children ?? [])].find((one) => one.contains(target));
        const column = card?.parentElement ? [...card.parentElement.children].indexOf(card) : 0;
        const control = Math.max(0, focusablesIn(card).indexOf(target));
        moveByKey(event, (row, key) => {
          const choices = [...row.children];
          const chosen = key === "Home" ? choices[0] : key === "End" ? choices.at(-1) : choices[Math.min(column, choices.length - 1)];
          const controls = focusablesIn(chosen);
          return controls[control] ?? controls[0] ?? null;
        });
      }}
      {...focusTracking}
    >
      {drawn.map((row) => (
        <div
          key={row.key}
          ref={virtualizer.measureElement}
          {...{ [ROW_INDEX]: row.index }}
          className="absolute left-0 top-0 grid w-full gap-3"
          style={{ transform: `translateY(${row.start - offset}px)`, gridTemplateColumns: `repeat(${perRow}, minmax(0, 1fr))` }}
        >
          {items.slice(row.index * perRow, (row.index + 1) * perRow).map((item, column) => {
            const key = keyOf(item);
            return <Fragment key={key}>{renderCard(item, placeOf(key, row.index * perRow + column))}</Fragment>;
          })}
        </div>
      ))}
    </div>
  );
}
