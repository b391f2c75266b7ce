// A list read from the server is `null` until its first answer. What a view of it shows follows
// from that and the error of its last failed read: nothing is called empty before the server said so.

export type ListPhase = "loading" | "failed" | "empty" | "listed";

/**
 * "loading" until the first answer while no error is known, "failed" after a failed first read,
 * then "empty" or "listed" by the answer; a later failure leaves an answered list as it was.
 */
export function listPhase(list: readonly unknown[] | null, error: string): ListPhase {
  if (list === null) return error === "" ? "loading" : "failed";
  return list.length === 0 ? "empty" : "listed";
}
