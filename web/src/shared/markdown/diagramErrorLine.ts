/** The line a diagram's syntax error names, when the renderer reports one above 0. */
export function diagramErrorLine(error: unknown): number | null {
  const hash = (error as { hash?: { loc?: { first_line?: number }; line?: number } } | null)?.hash;
  const fromHash = hash?.loc?.first_line ?? (typeof hash?.line === "number" ? hash.line + 1 : undefined);
  const fromText = /line (\d+)/i.exec(error instanceof Error ? error.message : String(error))?.[1];
  const line = fromHash ?? (fromText === undefined ? undefined : Number(fromText));
  return line !== undefined && line > 0 ? line : null;
}
