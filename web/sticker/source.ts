/** What the sticker shows: text, optionally as rich text of blocks of runs. */
export interface TextSource {
  type: "text";
  text: string;
  fontFamily?: string;
  fontWeight?: number;
  color?: string;
  richText?: { blocks: RichBlock[] };
}

export interface RichBlock {
  align?: "left" | "center" | "right";
  lineHeight?: number;
  runs: RichRun[];
}

export interface RichRun {
  text: string;
  fontSize?: number;
  color?: string;
  fontWeight?: number;
  fontFamily?: string;
  underline?: boolean;
}

const DEFAULT_FONT_SIZE = 32;
const DEFAULT_LINE_HEIGHT = 1.15;
const GENERIC_FAMILIES = new Set(["serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"]);

/** One run as drawn: its canvas font, colour and width in source units. */
export interface LaidRun {
  text: string;
  font: (scale: number) => string;
  size: number;
  color: string;
  underline: boolean;
  x: number;
  width: number;
}

export interface LaidLine {
  runs: LaidRun[];
  /** The middle of the line, from the top of the text, in source units. */
  middle: number;
}

export interface TextLayout {
  lines: LaidLine[];
  width: number;
  height: number;
}

/** A font family list as the canvas font shorthand takes it: named families quoted. */
export function quoteFamilies(families: string): string {
  return families
    .split(",")
    .map((family) => family.trim().replace(/^["']|["']$/g, ""))
    .filter(Boolean)
    .map((family) => (GENERIC_FAMILIES.has(family) ? family : `"${family}"`))
    .join(", ");
}

/** Checks what a page hands over; the error says what is wrong. */
export function validateSource(source: unknown): TextSource {
  const candidate = source as Partial<TextSource> | null;
  if (!candidate || candidate.type !== "text") throw new TypeError("the sticker source must be a text source");
  if (typeof candidate.text !== "string" || !candidate.text.trim()) throw new TypeError("the sticker source has no text");
  return candidate as TextSource;
}

/** The source's blocks: its rich text, or the plain text as one centred run. */
function blocksOf(source: TextSource): RichBlock[] {
  const blocks = source.richText?.blocks?.filter((block) => block.runs?.some((run) => run.text));
  return blocks?.length ? blocks : [{ align: "center", runs: [{ text: source.text }] }];
}

/** Lays the source out line by line (one line per block), measuring with a 2D context. */
export function layoutText(source: TextSource, measure: CanvasRenderingContext2D): TextLayout {
  const family = quoteFamilies(source.fontFamily ?? "sans-serif");
  let top = 0;
  const measured = blocksOf(source).map((block) => {
    let x = 0;
    let tallest = 0;
    const runs = block.runs
      .filter((run) => run.text)
      .map((run): LaidRun => {
        const size = run.fontSize ?? DEFAULT_FONT_SIZE;
        const weight = run.fontWeight ?? source.fontWeight ?? 400;
        const runFamily = run.fontFamily ? quoteFamilies(run.fontFamily) : family;
        const font = (scale: number) => `${weight} ${size * scale}px ${runFamily}`;
        measure.font = font(1);
        const width = measure.measureText(run.text).width;
        const laid = { text: run.text, font, size, color: run.color ?? source.color ?? "#000000", underline: run.underline === true, x, width };
        x += width;
        tallest = Math.max(tallest, size);
        return laid;
      });
    const height = tallest * (block.lineHeight ?? DEFAULT_LINE_HEIGHT);
    const line = { runs, middle: top + height / 2, width: x, align: block.align ?? "center" };
    top += height;
    return line;
  });
  const width = Math.max(...measured.map((line) => line.width));
  const lines = measured.map((line) => {
    const shift = line.align === "left" ? 0 : line.align === "right" ? width - line.width : (width - line.width) / 2;
    return { middle: line.middle, runs: line.runs.map((run) => ({ ...run, x: run.x + shift })) };
  });
  return { lines, width, height: top };
}

/** Every canvas font the layout uses, for loading before drawing. */
export function fontsOf(layout: TextLayout): string[] {
  return [...new Set(layout.lines.flatMap((line) => line.runs.map((run) => run.font(1))))];
}
