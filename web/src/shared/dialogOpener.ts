// Where the keyboard focus goes back to when a modal dialog or overlay closes. Our dialogs are
// opened from their pages' state, not by a trigger element of the dialog library, so the
// library has nothing to return the focus to: the control that had it at opening is kept here.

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

/** Gives the focus back to the opener when it is still on the page. */
export function returnFocus(opener: HTMLElement | null): void {
  if (opener?.isConnected) opener.focus();
}
