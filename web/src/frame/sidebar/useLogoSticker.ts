// The logo sticker's life in the sidebar: one element made on mount and removed on unmount,
// its look rebuilt on every theme change, and the click peel with the slot's clipping around it.
import { useEffect, useRef, useState, type RefObject } from "react";
import { logoSettings, logoSource, STICKER_SIZE, stickerPlacement, type StickerHandle } from "./logoLook";
import { CLICK_DISTANCE, CLICK_MS, playClickPeel } from "./logoPeel";
import { loadStickerModule, STICKER_TAG } from "./stickerModule";

/** How long the sticker may still draw outside the slot after a release and after a cancel. */
const UNCLIP_AFTER_RELEASE_MS = 480;
const UNCLIP_AFTER_CANCEL_MS = 200;

const THEME_ATTRIBUTES = ["data-theme", "class", "style"];

function readTheme(name: string): string {
  return getComputedStyle(document.documentElement).getPropertyValue(name);
}

async function applyTheme(sticker: StickerHandle): Promise<void> {
  const dark = document.documentElement.getAttribute("data-theme") === "dark";
  await sticker.setSource(logoSource(readTheme));
  sticker.setSettings(logoSettings(readTheme, dark));
}

/** Puts the sticker into `slot`; answers whether the slot should let it draw outside its bounds. */
export function useLogoSticker(slot: RefObject<HTMLDivElement | null>): boolean {
  const [unclipped, setUnclipped] = useState(false);
  const state = useRef({ pressed: false, animating: false, lingering: 0 });

  useEffect(() => {
    const host = slot.current;
    if (!host) return;
    let alive = true;
    let sticker: StickerHandle | null = null;
    let stopPeel: (() => void) | null = null;
    let press: { x: number; y: number; at: number } | null = null;
    const flags = state.current;
    const refresh = () => setUnclipped(flags.pressed || flags.animating || flags.lingering !== 0);
    const linger = (ms: number) => {
      window.clearTimeout(flags.lingering);
      flags.lingering = window.setTimeout(() => {
        flags.lingering = 0;
        refresh();
      }, ms);
    };
    const stop = () => {
      stopPeel?.();
      stopPeel = null;
      flags.animating = false;
    };

    const onPress = (event: PointerEvent) => {
      if (event.button !== 0 || !sticker) return;
      stop();
      press = { x: event.clientX, y: event.clientY, at: performance.now() };
      flags.pressed = true;
      window.clearTimeout(flags.lingering);
      flags.lingering = 0;
      refresh();
      window.addEventListener("pointerup", onRelease);
      window.addEventListener("pointercancel", onCancel);
    };
    const endPress = () => {
      window.removeEventListener("pointerup", onRelease);
      window.removeEventListener("pointercancel", onCancel);
      flags.pressed = false;
    };
    const onRelease = (event: PointerEvent) => {
      const start = press;
      endPress();
      linger(UNCLIP_AFTER_RELEASE_MS);
      const moved = start ? Math.hypot(event.clientX - start.x, event.clientY - start.y) : Infinity;
      if (start && sticker && moved <= CLICK_DISTANCE && performance.now() - start.at <= CLICK_MS) {
        flags.animating = true;
        stopPeel = playClickPeel(sticker, () => {
          stopPeel = null;
          flags.animating = false;
          refresh();
        });
      }
      refresh();
    };
    const onCancel = () => {
      endPress();
      linger(UNCLIP_AFTER_CANCEL_MS);
      refresh();
    };
    // The logo never takes the focus, not even from a press.
    const keepFocus = (event: MouseEvent) => event.button === 0 && event.preventDefault();
    host.addEventListener("pointerdown", onPress);
    host.addEventListener("mousedown", keepFocus);

    const themeWatch = new MutationObserver(() => sticker && applyTheme(sticker).catch(() => {}));
    loadStickerModule()
      .then(async () => {
        if (!alive) return;
        const made = document.createElement(STICKER_TAG) as StickerHandle;
        made.tabIndex = -1;
        const { scale, left, top } = stickerPlacement();
        Object.assign(made.style, {
          position: "absolute",
          left: "0",
          top: "0",
          width: `${STICKER_SIZE.width}px`,
          height: `${STICKER_SIZE.height}px`,
          transformOrigin: "0 0",
          transform: `translate(${left}px, ${top}px) scale(${scale})`,
        });
        host.append(made);
        try {
          await applyTheme(made);
        } catch {
          made.remove();
          return;
        }
        if (!alive) return;
        sticker = made;
        themeWatch.observe(document.documentElement, { attributes: true, attributeFilter: THEME_ATTRIBUTES });
      })
      .catch(() => {});

    return () => {
      alive = false;
      stop();
      endPress();
      window.clearTimeout(flags.lingering);
      themeWatch.disconnect();
      host.removeEventListener("pointerdown", onPress);
      host.removeEventListener("mousedown", keepFocus);
      host.querySelector(STICKER_TAG)?.remove();
    };
  }, [slot]);

  return unclipped;
}
