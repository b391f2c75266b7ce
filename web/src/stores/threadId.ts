/** A thread id the page can open and send to: a non-empty text. */
export function isThreadId(value: unknown): value is string {
  return typeof value === "string" && value.trim() !== "";
}
