// Writes an edited data tree back into the source's data block.

import { dataBlockOf } from "./sourceSummary";
import { fromLines, isComment, toLines } from "./sourceLines";

type Tree = Record<string, unknown>;

const isObject = (value: unknown): value is Tree => typeof value === "object" && value !== null && !Array.isArray(value);
const isScalar = (value: unknown) => value === null || value === undefined || (typeof value !== "object" && typeof value !== "function");

function scalarText(value: unknown): string {
  if (value === null || value === undefined) return "";
  if (Array.isArray(value)) return value.map(scalarText).join(" ");
  // Each blank run is tried from its start only: from each of its characters, a long run
  // without a line break would take time growing with the square of its length.
  return String(value).replace(/(?<![^\S\n])[^\S\n]*\n\s*/g, " ").trim();
}

const pad = (indent: number) => " ".repeat(indent);
const withValue = (head: string, value: string) => (value === "" ? head : `${head} ${value}`);

function keyLines(key: string, value: unknown, indent: number): string[] {
  const head = pad(indent) + key;
  if (Array.isArray(value)) {
    if (value.every(isScalar)) return [withValue(head, value.map(scalarText).join(" "))];
    return [head, ...value.flatMap((item) => itemLines(item, indent + 2))];
  }
  if (isObject(value)) return [head, ...objectLines(value, indent + 2)];
  return [withValue(head, scalarText(value))];
}

function itemLines(item: unknown, indent: number): string[] {
  if (!isObject(item)) return [`${pad(indent)}- ${scalarText(item)}`.trimEnd()];
  const entries = Object.entries(item);
  const first = entries[0];
  if (!first) return [`${pad(indent)}-`];
  if (isScalar(first[1])) {
    const rest = entries.slice(1).flatMap(([key, value]) => keyLines(key, value, indent + 2));
    return [withValue(`${pad(indent)}- ${first[0]}`, scalarText(first[1])), ...rest];
  }
  return [`${pad(indent)}-`, ...objectLines(item, indent + 2)];
}

function objectLines(tree: Tree, indent: number): string[] {
  return Object.entries(tree).flatMap(([key, value]) => keyLines(key, value, indent));
}

/** The data block of a tree: "data" and its keys at indent 2. */
function dataLines(tree: Tree): string[] {
  return ["data", ...objectLines(tree, 2)];
}

/** The source with its data block replaced by the tree (keeping the block's comments), or the block added. */
export function mergeData(text: string, tree: Tree): string {
  const source = toLines(text);
  const lines = [...source.lines];
  const [header, ...body] = dataLines(tree);
  const block = dataBlockOf(lines);
  if (block) {
    const comments = lines.slice(block.start + 1, block.end).filter(isComment);
    lines.splice(block.start, block.end - block.start, header as string, ...comments, ...body);
  } else {
    lines.splice(Math.min(1, lines.length), 0, header as string, ...body);
  }
  return fromLines({ lines, finalBreak: source.finalBreak });
}
