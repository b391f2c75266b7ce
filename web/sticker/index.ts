// The sticker element module: loading it defines <korvel-sticker> once per page.
import { StickerElement } from "./StickerElement";

export const STICKER_TAG = "korvel-sticker";

if (!customElements.get(STICKER_TAG)) customElements.define(STICKER_TAG, StickerElement);
