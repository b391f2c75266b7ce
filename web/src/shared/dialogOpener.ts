// Where the keyboard focus goes back to when a modal dialog or overlay closes. Our dialogs are
// opened from their pages' state, not by a trigger element of the dialog library, so the
// library has nothing to return the focus to: the control that had it at opening is kept here.

import { useRef, type RefObject } from "react";

/** The menu that holds an item; a menu names the button that opened it by aria-labelledby. */
const MENU = '[role="menu"]';

/**
 * The control that opened a dialog, taken from the focused element as the dialog mounts:
 * that element itself, or for an item of a menu (which goes away with its menu) the menu's button.
 */
export function dialogOpener(focused: Element | null = document.activeElement): HTMLElement | null {
  if (!(focused instanceof HTMLElement) || focused === document.body) return null;
  const menu = focused.closest(MENU);
  if (!menu) return focused;
  const button = document.getElementById(menu.getAttribute("aria-labelledby") ?? "");
  return button instanceof HTMLElement ? button : null;
}

/** The attribute of the page's main field (the composer), where the focus goes when its opener is gone. */
export const FOCUS_HOME = "data-focus-home";

/**
 * Gives the focus back to the opener when it is still on the page and within reach, else to the
 * main field when that is, so that what is typed next never goes nowhere.
 */
export function returnFocus(opener: HTMLElement | null): void {
  const reachable = (element: HTMLElement | null | undefined): element is HTMLElement =>
    !!element?.isConnected && !element.closest("[inert], [aria-hidden='true']");
  const home = document.querySelector<HTMLElement>(`[${FOCUS_HOME}]`);
  const target = reachable(opener) ? opener : reachable(home) ? home : null;
  target?.focus({ preventScroll: true });
}

/**
 * The focus hand-over of a dialog library's content: `onOpenAutoFocus` keeps the opener (called
 * before the focus moves in, while the opener still has it), `onCloseAutoFocus` gives it back.
 * `standIn` is the opener when no control had the focus (a button disabled while it worked).
 */
export function useFocusReturn(standIn?: RefObject<HTMLElement | null>) {
  const opener = useRef<HTMLElement | null>(null);
  return {
    onOpenAutoFocus: () => {
      opener.current = dialogOpener() ?? standIn?.current ?? null;
    },
    onCloseAutoFocus: (event: Event) => {
      event.preventDefault();
      returnFocus(opener.current);
    },
  };
}
