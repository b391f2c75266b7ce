// The renderer's catalogue as the choosers show it: template categories and labels,
// theme and palette labels, the built-in palettes and the colour dots.

export interface PaletteEntry {
  name: string;
  colors: string[];
}

export interface Catalog {
  version: string;
  templates: string[];
  themes: string[];
  palettes: PaletteEntry[];
}

export const EMPTY_CATALOG: Catalog = { version: "", templates: [], themes: [], palettes: [] };

/** The name the renderer gives its own palette; it counts as the default one. */
export const COMPONENT_PALETTE = "korvel";
const COMPONENT_NAME = "Korvel";

const CATEGORIES = ["列表", "步骤", "时间线", "对比", "SWOT", "四象限", "层级", "关系", "图表", "词云", "其他"] as const;

const CATEGORY_RULES: ReadonlyArray<readonly [(id: string) => boolean, (typeof CATEGORIES)[number]]> = [
  [(id) => id.includes("wordcloud") || id.includes("word-cloud"), "词云"],
  [(id) => id.startsWith("chart-"), "图表"],
  [(id) => id.startsWith("hierarchy-"), "层级"],
  [(id) => id.startsWith("relation-"), "关系"],
  [(id) => id.includes("swot"), "SWOT"],
  [(id) => id.includes("quadrant"), "四象限"],
  [(id) => id.startsWith("compare-"), "对比"],
  [(id) => id.includes("timeline") || id.includes("milestone"), "时间线"],
  [(id) => id.startsWith("sequence-"), "步骤"],
  [(id) => id.startsWith("list-"), "列表"],
];

export function categoryOf(id: string): (typeof CATEGORIES)[number] {
  const lower = id.toLowerCase();
  return CATEGORY_RULES.find(([matches]) => matches(lower))?.[1] ?? "其他";
}

export function templateLabel(id: string): string {
  const label = id.replace(/^(list|sequence|compare|hierarchy|relation|chart)-/i, "").replace(/-/g, " ").trim();
  return label === "" ? id : label;
}

/** Templates in category order, then by id. */
export function sortTemplates(ids: readonly string[]): string[] {
  const rank = (id: string) => CATEGORIES.indexOf(categoryOf(id));
  return [...ids].sort((a, b) => rank(a) - rank(b) || (a < b ? -1 : a > b ? 1 : 0));
}

const THEME_LABELS: Record<string, string> = { default: "默认", light: "浅色", dark: "深色", "hand-drawn": "手绘" };
export const themeLabel = (name: string) => THEME_LABELS[name] ?? name;

export const BUILTIN_PALETTES: readonly PaletteEntry[] = [
  { name: "Sunset", colors: ["#e76f51", "#f4a261", "#e9c46a", "#2a9d8f", "#264653"] },
  { name: "Deep Sea", colors: ["#001219", "#005f73", "#0a9396", "#94d2bd", "#ee9b00", "#ca6702", "#bb3e03", "#ae2012", "#9b2226"] },
  { name: "Slate Mint", colors: ["#0f172a", "#334155", "#38bdf8", "#a7f3d0", "#fbbf24"] },
];

const PALETTE_LABELS: Record<string, string> = {
  default: "默认",
  spectral: "光谱",
  Sunset: "日落",
  "Deep Sea": "深海",
  "Slate Mint": "薄荷",
  custom: "自定义",
  [COMPONENT_PALETTE]: COMPONENT_NAME,
};
export const paletteLabel = (name: string) => PALETTE_LABELS[name] ?? name;

/** The palette chooser's value for the source's palette. */
export function currentPalette(value: string, catalog: Catalog): string {
  if (value === "default" || value === COMPONENT_PALETTE) return "default";
  if (catalog.palettes.some((palette) => palette.name === value)) return value;
  const lower = value.toLowerCase();
  const builtIn = BUILTIN_PALETTES.find((palette) => palette.colors.join(" ").toLowerCase() === lower);
  return builtIn ? builtIn.name : "custom";
}

/** What the source gets for a chosen palette: its name, or a built-in palette's colour list. */
export function paletteValue(choice: string): string {
  const builtIn = BUILTIN_PALETTES.find((palette) => palette.name === choice);
  return builtIn ? builtIn.colors.join(" ") : choice;
}

/** Up to four colours to show beside a palette. */
export function paletteDots(value: string, fallback: readonly string[] = []): string[] {
  const colors = value.includes("#") ? value.split(/\s+/).filter((token) => /^#[0-9a-f]{3,8}$/i.test(token)) : fallback;
  return colors.slice(0, 4);
}

/** The catalogue from a renderer message; entries without a text name or a colour list are dropped. */
export function readCatalog(message: Record<string, unknown>): Catalog {
  const texts = (value: unknown) => (Array.isArray(value) ? value.filter((item): item is string => typeof item === "string") : []);
  const palettes = Array.isArray(message.palettes) ? message.palettes : [];
  return {
    version: message.version === undefined || message.version === null ? "" : String(message.version),
    templates: texts(message.templates),
    themes: texts(message.themes),
    palettes: palettes.flatMap((entry: unknown) => {
      if (typeof entry !== "object" || entry === null) return [];
      const { name, colors } = entry as Record<string, unknown>;
      return typeof name === "string" && Array.isArray(colors) ? [{ name, colors: texts(colors) }] : [];
    }),
  };
}
