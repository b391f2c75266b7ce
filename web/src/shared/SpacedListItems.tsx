// The drawn items of a windowed list (`ol` or `ul`) laid out one after another: empty items
// stand for the rows that are not drawn, before, between and after the drawn ones.

import { Fragment, type ReactNode, type RefObject } from "react";
import type { useWindowedRows } from "./useWindowedRows";

export interface SpacedListItemsProps {
  windowed: Pick<ReturnType<typeof useWindowedRows>, "spaced" | "after">;
  /** Put on the first empty item, whose top is where the rows begin (the windowed rows' `start`). */
  start: RefObject<HTMLLIElement>;
  /** The drawn row at `index`, an `li`. */
  children: (index: number) => ReactNode;
}

export function SpacedListItems({ windowed: { spaced, after }, start, children }: SpacedListItemsProps) {
  return (
    <>
      <li ref={start} aria-hidden style={{ height: spaced[0]?.spaceBefore ?? 0 }} />
      {spaced.map(({ item, spaceBefore }, place) => (
        <Fragment key={item.key}>
          {place > 0 && spaceBefore > 0 && <li aria-hidden style={{ height: spaceBefore }} />}
          {children(item.index)}
        </Fragment>
      ))}
      {after > 0 && <li aria-hidden style={{ height: after }} />}
    </>
  );
}
