// Reading tool arguments, which arrive as whatever JSON the model wrote.

export type Args = Record<string, unknown>;

/** The first key of `keys` whose value is a non-empty text. */
export function textArg(args: Args, ...keys: string[]): string {
  for (const key of keys) {
    const value = args[key];
    if (typeof value === "string" && value !== "") return value;
  }
  return "";
}

/** The first present value among `keys` (not undefined or null). */
export function anyArg(args: Args, ...keys: string[]): unknown {
  for (const key of keys) {
    const value = args[key];
    if (value !== undefined && value !== null) return value;
  }
  return undefined;
}

/** A value as a list of texts joined with ", " (a text stays as it is). */
export function listText(value: unknown): string {
  if (Array.isArray(value)) return value.map((entry) => (typeof entry === "string" ? entry : JSON.stringify(entry))).join(", ");
  return typeof value === "string" ? value : "";
}

export const collapseSpace = (text: string) => text.replace(/\s+/g, " ").trim();

/** The text cut to `max` characters, "…" appended when cut. */
export function cut(text: string, max: number): string {
  return text.length > max ? `${text.slice(0, max)}…` : text;
}

/** The last path segment, "\" read as "/". */
export function baseName(path: string): string {
  const segments = path.replace(/\\/g, "/").split("/").filter((segment) => segment !== "");
  return segments.at(-1) ?? "";
}

export function isEmptyValue(value: unknown): boolean {
  return value === undefined || value === null || value === "" || (Array.isArray(value) && value.length === 0);
}
