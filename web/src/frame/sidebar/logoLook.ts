// What the sidebar's logo sticker shows and how it looks, from the theme's variables.

/** The sticker element as the sidebar drives it. */
export interface StickerHandle extends HTMLElement {
  setSource(source: unknown): Promise<void>;
  setSettings(settings: unknown): void;
  setPeelProgress(progress: number, path: PeelPath): void;
  reset(): void;
}

export interface PeelPath {
  origin: { x: number; y: number };
  target: { x: number; y: number };
}

/** Reads a theme variable of the root element ("" when unset). */
export type ThemeReader = (name: string) => string;

export const LOGO_FONT = "Arial Rounded MT Bold, Arial Black, sans-serif";
const RUN_SIZE = 32;

const colour = (read: ThemeReader, name: string, fallback: string) => read(name).trim() || fallback;

export function logoSource(read: ThemeReader) {
  const run = (text: string, fontWeight: number, color: string) => ({ text, fontSize: RUN_SIZE, fontWeight, color, underline: false });
  return {
    type: "text",
    text: "Korvel",
    fontFamily: LOGO_FONT,
    fontWeight: 900,
    color: colour(read, "--accent", "#c45a2c"),
    richText: {
      blocks: [
        {
          align: "center",
          lineHeight: 1.15,
          runs: [
            run("Ko", 500, colour(read, "--ink-2", "#3B3934")),
            run("rv", 900, colour(read, "--ink", "#161513")),
            run("el", 900, colour(read, "--accent", "#c45a2c")),
          ],
        },
      ],
    },
  };
}

export function logoSettings(read: ThemeReader, dark: boolean) {
  return {
    outline: { width: 8, color: dark ? colour(read, "--bg-elev", "#242320") : "#FFFEFB" },
    shadow: { opacity: dark ? 0.45 : 0.18, blur: 14, distance: 8, angle: 42, color: "rgb(22, 21, 19)" },
    peel: { radius: 0.14, stiffness: 0.85, grabWidth: 14, maxAngle: 2.8, release: "snap" },
    sound: { enabled: true, volume: 0.28 },
    back: { color: colour(read, "--bg-sunk", dark ? "#141311" : "#F4F2EC"), gloss: dark ? 0.45 : 0.55, roughness: dark ? 0.45 : 0.35 },
    tilt: 0,
    wind: 0.2,
    quality: "medium",
  };
}

/** The element is laid out at 480 × 300 and scaled into the 148 × 36 slot. */
export const STICKER_SIZE = { width: 480, height: 300 };
export const SLOT_SIZE = { width: 148, height: 36 };

/** Where the element sits in the slot: scaled, centred, and moved 52 px (scaled) to the left. */
export function stickerPlacement() {
  const scale = Math.min(SLOT_SIZE.width / STICKER_SIZE.width, SLOT_SIZE.height / STICKER_SIZE.height) * 2.85;
  return {
    scale,
    left: (SLOT_SIZE.width - STICKER_SIZE.width * scale) / 2 - 52 * scale,
    top: (SLOT_SIZE.height - STICKER_SIZE.height * scale) / 2,
  };
}
