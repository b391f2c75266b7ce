/** The last part of a path, after "/" or "\". */
export function baseName(path: string): string {
  const cut = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  return path.slice(cut + 1);
}

/**
 * A written path matched against the files an answer reports: an exact member wins,
 * else the single member with the same base name, else the path itself.
 */
export function resolveWrittenPath(path: string, known: readonly string[]): string {
  if (known.includes(path)) return path;
  const name = baseName(path);
  const sameName = known.filter((candidate) => baseName(candidate) === name);
  return sameName.length === 1 && sameName[0] !== undefined ? sameName[0] : path;
}

export const FILE_WRITING_TOOLS: ReadonlySet<string> = new Set(["file_write", "file_edit"]);

/** The path a successful file write or edit produced, or null. */
export function writtenPath(name: string, args: Record<string, unknown>, failed: boolean): string | null {
  if (failed || !FILE_WRITING_TOOLS.has(name)) return null;
  const path = args.path;
  return typeof path === "string" && path !== "" ? path : null;
}
