// The texts the viewers show, shared page-wide: recently read files come back at once,
// and a file being read is read once however many viewers ask for it.

import { apiClient } from "../api";
import { LruMap } from "./lruMap";

export const TEXT_CACHE_ENTRIES = 12;
export const TEXT_CACHE_CHARS = 2_000_000;
export const TEXT_FRESH_MS = 10_000;

interface Entry {
  revision: number;
  text: string;
  fetchedAt: number;
}

export interface TextCache {
  /** The text when a fresh entry of that revision is held, else null. */
  peek(path: string, revision?: number): string | null;
  /** The fresh text, the pending read of the same revision, or a new read; a failed answer rejects with "HTTP <status>". */
  load(path: string, revision: number): Promise<string>;
  /** Stores an edited text under its revision. */
  update(path: string, revision: number, text: string): void;
}

export function createTextCache(fetchText: (path: string) => Promise<string>, now: () => number = Date.now): TextCache {
  const entries = new LruMap<string, Entry>(TEXT_CACHE_ENTRIES);
  const pending = new Map<string, Promise<string>>();

  const totalChars = () => [...entries.values()].reduce((sum, entry) => sum + entry.text.length, 0);

  function store(path: string, revision: number, text: string): void {
    const held = entries.peek(path);
    if (held && held.revision > revision) return;
    entries.set(path, { revision, text, fetchedAt: now() });
    while (totalChars() > TEXT_CACHE_CHARS && entries.dropOldest());
  }

  function peek(path: string, revision = 0): string | null {
    const held = entries.peek(path);
    if (!held || held.revision !== revision || now() - held.fetchedAt >= TEXT_FRESH_MS) return null;
    return entries.get(path)?.text ?? null;
  }

  function load(path: string, revision: number): Promise<string> {
    const fresh = peek(path, revision);
    if (fresh !== null) return Promise.resolve(fresh);
    const key = `${revision}\n${path}`;
    const running = pending.get(key);
    if (running) return running;
    const read = fetchText(path)
      .then((text) => {
        store(path, revision, text);
        return text;
      })
      .finally(() => pending.delete(key));
    pending.set(key, read);
    return read;
  }

  return { peek, load, update: store };
}

export const textCache = createTextCache((path) => apiClient.fileText(path));
