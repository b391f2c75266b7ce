/** How the sticker looks and how it peels. Every field is optional when set; the rest keep their values. */
export interface StickerSettings {
  outline: { width: number; color: string };
  shadow: { opacity: number; blur: number; distance: number; angle: number; color: string };
  peel: { radius: number; stiffness: number; grabWidth: number; maxAngle: number; release: "snap" };
  sound: { enabled: boolean; volume: number };
  back: { color: string; gloss: number; roughness: number };
  /** How far the sticker leans towards the pointer, 0 (not at all) to 1. */
  tilt: number;
  /** How much a lifted flap flutters, 0 (still) to 1. */
  wind: number;
  quality: Quality;
}

export type Quality = "low" | "medium" | "high";

export type SettingsPatch = { [K in keyof StickerSettings]?: StickerSettings[K] extends object ? Partial<StickerSettings[K]> : StickerSettings[K] };

export const DEFAULT_SETTINGS: StickerSettings = {
  outline: { width: 8, color: "#FFFFFF" },
  shadow: { opacity: 0.25, blur: 12, distance: 6, angle: 45, color: "#000000" },
  peel: { radius: 0.14, stiffness: 0.85, grabWidth: 14, maxAngle: 2.8, release: "snap" },
  sound: { enabled: false, volume: 0.3 },
  back: { color: "#F4F2EC", gloss: 0.5, roughness: 0.4 },
  tilt: 0,
  wind: 0,
  quality: "high",
};

const QUALITIES: readonly Quality[] = ["low", "medium", "high"];

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));

/** A finite number from the patch, clamped, or the value kept so far. */
function numberOr(value: unknown, kept: number, min: number, max: number): number {
  return typeof value === "number" && Number.isFinite(value) ? clamp(value, min, max) : kept;
}

const textOr = (value: unknown, kept: string): string => (typeof value === "string" && value.trim() ? value : kept);

/** The settings after a patch; out-of-range numbers are clamped and unusable values ignored. */
export function mergeSettings(current: StickerSettings, patch: SettingsPatch): StickerSettings {
  const outline = patch.outline ?? {};
  const shadow = patch.shadow ?? {};
  const peel = patch.peel ?? {};
  const sound = patch.sound ?? {};
  const back = patch.back ?? {};
  return {
    outline: {
      width: numberOr(outline.width, current.outline.width, 0, 64),
      color: textOr(outline.color, current.outline.color),
    },
    shadow: {
      opacity: numberOr(shadow.opacity, current.shadow.opacity, 0, 1),
      blur: numberOr(shadow.blur, current.shadow.blur, 0, 64),
      distance: numberOr(shadow.distance, current.shadow.distance, 0, 64),
      angle: numberOr(shadow.angle, current.shadow.angle, -360, 360),
      color: textOr(shadow.color, current.shadow.color),
    },
    peel: {
      radius: numberOr(peel.radius, current.peel.radius, 0.02, 1),
      stiffness: numberOr(peel.stiffness, current.peel.stiffness, 0.05, 1),
      grabWidth: numberOr(peel.grabWidth, current.peel.grabWidth, 0, 200),
      maxAngle: numberOr(peel.maxAngle, current.peel.maxAngle, 0.1, Math.PI),
      release: "snap",
    },
    sound: {
      enabled: typeof sound.enabled === "boolean" ? sound.enabled : current.sound.enabled,
      volume: numberOr(sound.volume, current.sound.volume, 0, 1),
    },
    back: {
      color: textOr(back.color, current.back.color),
      gloss: numberOr(back.gloss, current.back.gloss, 0, 1),
      roughness: numberOr(back.roughness, current.back.roughness, 0, 1),
    },
    tilt: numberOr(patch.tilt, current.tilt, 0, 1),
    wind: numberOr(patch.wind, current.wind, 0, 1),
    quality: QUALITIES.includes(patch.quality as Quality) ? (patch.quality as Quality) : current.quality,
  };
}

/** What the sticker actually uses: the low quality plays no sound and has no wind. */
export function effectiveSettings(settings: StickerSettings): StickerSettings {
  if (settings.quality !== "low") return settings;
  return { ...settings, sound: { ...settings.sound, enabled: false }, wind: 0 };
}

/** Drawing resolution and mesh density of each quality. */
export const QUALITY_LEVELS: Record<Quality, { maxPixelRatio: number; columns: number }> = {
  low: { maxPixelRatio: 1, columns: 14 },
  medium: { maxPixelRatio: 1.5, columns: 28 },
  high: { maxPixelRatio: 2, columns: 48 },
};
