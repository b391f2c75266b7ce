// Inline markers let an answer show a visualization file it wrote:
//   ::codex-inline-vis{file="charts/sales.html"}
//   ::codex-inline-infographic{file=report.infographic}
// A marker is a line of its own, optionally wrapped in a code fence of its own.

import { baseName } from "./filePaths";

export type InlineKind = "visualization" | "infographic";

export type InlineBlock = { kind: "text"; text: string } | { kind: InlineKind; path: string };

const MARKER_LINE = /^[ \t]*::codex-inline-(vis|infographic)\{file=(?:"([^"\n]*)"|'([^'\n]*)'|([^}\s]+))\}[ \t]*$/;
const FENCE_OPEN = /^[ \t]*```[^`\n]*$/;
const FENCE_CLOSE = /^[ \t]*```[ \t]*$/;

const EXTENSIONS: Record<InlineKind, ReadonlySet<string>> = {
  visualization: new Set(["html", "htm"]),
  infographic: new Set(["infographic"]),
};

function extensionOf(path: string): string {
  const dot = path.lastIndexOf(".");
  return dot === -1 ? "" : path.slice(dot + 1).toLowerCase();
}

const normalise = (path: string) => path.replace(/\\/g, "/");

/** The single element, or null for none or several. */
const single = (items: string[]): string | null => (items.length === 1 ? (items[0] ?? null) : null);

/** The verified artifact a marker value names, or null when it names none unambiguously. */
export function resolveMarkerPath(value: string, kind: InlineKind, verified: readonly string[]): string | null {
  const wanted = normalise(value.trim());
  if (wanted === "" || !EXTENSIONS[kind].has(extensionOf(wanted))) return null;
  if (wanted.split("/").includes("..")) return null;
  const candidates = verified.filter((path) => EXTENSIONS[kind].has(extensionOf(path)));
  if (wanted.startsWith("/")) return candidates.find((path) => normalise(path) === wanted) ?? null;
  const byPath = single(candidates.filter((path) => normalise(path) === wanted || normalise(path).endsWith(`/${wanted}`)));
  return byPath ?? single(candidates.filter((path) => baseName(path) === wanted));
}

/** The lines without code blocks that hold only blank lines; fences are paired in order. */
function withoutEmptyFences(lines: string[]): string[] {
  const kept: string[] = [];
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i] ?? "";
    if (!FENCE_OPEN.test(line)) {
      kept.push(line);
      continue;
    }
    let close = i + 1;
    while (close < lines.length && !FENCE_CLOSE.test(lines[close] ?? "")) close++;
    const inside = lines.slice(i + 1, close);
    if (close < lines.length && inside.every((inner) => inner.trim() === "")) {
      i = close;
      continue;
    }
    kept.push(...lines.slice(i, close + 1));
    i = close;
  }
  return kept;
}

function cleanText(text: string): string {
  return withoutEmptyFences(text.split("\n")).join("\n").replace(/\n{3,}/g, "\n\n").trim();
}

function pushText(blocks: InlineBlock[], raw: string): void {
  const text = cleanText(raw);
  if (text === "") return;
  const last = blocks[blocks.length - 1];
  if (last?.kind === "text") blocks[blocks.length - 1] = { kind: "text", text: `${last.text}\n\n${text}` };
  else blocks.push({ kind: "text", text });
}

/** The text cut into text blocks and the visualizations its markers name. */
export function splitInlineBlocks(text: string, verified: readonly string[]): InlineBlock[] {
  if (!text.includes("::codex-inline-")) {
    const cleaned = cleanText(text);
    return cleaned === "" ? [] : [{ kind: "text", text: cleaned }];
  }
  const lines = text.split("\n");
  const blocks: InlineBlock[] = [];
  let pending: string[] = [];
  for (let i = 0; i < lines.length; i++) {
    const match = MARKER_LINE.exec(lines[i] ?? "");
    if (!match) {
      pending.push(lines[i] ?? "");
      continue;
    }
    const fenced = FENCE_OPEN.test(pending[pending.length - 1] ?? "\n") && FENCE_CLOSE.test(lines[i + 1] ?? "\n");
    if (fenced) pending.pop();
    pushText(blocks, pending.join("\n"));
    pending = [];
    if (fenced) i++;
    const kind: InlineKind = match[1] === "vis" ? "visualization" : "infographic";
    const path = resolveMarkerPath(match[2] ?? match[3] ?? match[4] ?? "", kind, verified);
    if (path !== null) blocks.push({ kind, path });
  }
  pushText(blocks, pending.join("\n"));
  return blocks;
}
