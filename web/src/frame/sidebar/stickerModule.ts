// The sticker element's module among the page's own files, added to the page once.

const STICKER_MODULE = "/vendor/korvel-sticker.js";
export const STICKER_TAG = "korvel-sticker";

let loading: Promise<void> | null = null;

/** Resolves once the element is defined; rejects, for good, when the module cannot be loaded. */
export function loadStickerModule(): Promise<void> {
  loading ??= import(/* @vite-ignore */ STICKER_MODULE).then(() => customElements.whenDefined(STICKER_TAG)).then(() => undefined);
  return loading;
}
