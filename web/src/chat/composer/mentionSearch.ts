// The file search behind "@" mentions: sent 120 ms after the query changes, the
// previous request aborted, answers of older requests dropped.

export interface SearchEntry {
  path: string;
  rel_path: string;
  name: string;
}

export type SearchFiles = (root: string, q: string, signal: AbortSignal) => Promise<unknown>;

export const MENTION_DEBOUNCE_MS = 120;

function entriesOf(value: unknown): SearchEntry[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry): SearchEntry[] => {
    if (typeof entry !== "object" || entry === null) return [];
    const { path, rel_path: relPath, name } = entry as Record<string, unknown>;
    if (typeof path !== "string" || path === "") return [];
    const rel = typeof relPath === "string" && relPath !== "" ? relPath : path;
    return [{ path, rel_path: rel, name: typeof name === "string" && name !== "" ? name : (rel.split("/").at(-1) ?? rel) }];
  });
}

export class MentionSearch {
  private timer: ReturnType<typeof setTimeout> | null = null;
  private controller: AbortController | null = null;
  private sequence = 0;

  constructor(
    private readonly search: SearchFiles,
    private readonly onEntries: (entries: SearchEntry[], query: string) => void,
  ) {}

  /** Schedules a search of `query` under `root`. */
  update(root: string, query: string): void {
    this.cancel();
    const mine = this.sequence;
    this.timer = setTimeout(() => {
      this.timer = null;
      const controller = new AbortController();
      this.controller = controller;
      this.search(root, query, controller.signal).then(
        (answer) => {
          if (mine === this.sequence) this.onEntries(entriesOf(answer), query);
        },
        () => {
          // A failed search shows nothing new.
        },
      );
    }, MENTION_DEBOUNCE_MS);
  }

  /** Stops the pending search; its answer, if any, is dropped. */
  cancel(): void {
    this.sequence++;
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.controller?.abort();
    this.controller = null;
  }
}
