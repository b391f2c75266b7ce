import { describe, expect, it, vi } from "vitest";
import { createTextCache, TEXT_CACHE_CHARS, TEXT_CACHE_ENTRIES, TEXT_FRESH_MS } from "./textCache";

function cacheWithClock() {
  let now = 1_000;
  const fetchText = vi.fn(async (path: string) => `text of ${path}`);
  const cache = createTextCache(fetchText, () => now);
  return { cache, fetchText, advance: (ms: number) => (now += ms) };
}

describe("text cache", () => {
  it("answers a fresh entry of the same revision without a request, and asks again when stale or newer", async () => {
    const { cache, fetchText, advance } = cacheWithClock();
    expect(await cache.load("/a.md", 0)).toBe("text of /a.md");
    advance(TEXT_FRESH_MS - 1);
    expect(cache.peek("/a.md")).toBe("text of /a.md");
    await cache.load("/a.md", 0);
    expect(fetchText).toHaveBeenCalledTimes(1);
    expect(cache.peek("/a.md", 1)).toBeNull();
    await cache.load("/a.md", 1);
    advance(TEXT_FRESH_MS);
    expect(cache.peek("/a.md", 1)).toBeNull();
    expect(fetchText).toHaveBeenCalledTimes(2);
  });

  it("shares one request between loads of the same path and revision", async () => {
    const { cache, fetchText } = cacheWithClock();
    const [first, second] = await Promise.all([cache.load("/a.md", 3), cache.load("/a.md", 3)]);
    expect(first).toBe(second);
    expect(fetchText).toHaveBeenCalledTimes(1);
  });

  it("evicts the least recently used entries beyond the count and the character limits", async () => {
    const { cache } = cacheWithClock();
    for (let i = 0; i <= TEXT_CACHE_ENTRIES; i++) cache.update(`/f${i}`, 0, "x");
    expect(cache.peek("/f0")).toBeNull();
    expect(cache.peek("/f1")).toBe("x");

    const half = "y".repeat(TEXT_CACHE_CHARS / 2 + 1);
    cache.update("/big1", 0, half);
    cache.update("/small", 0, "z");
    cache.update("/big2", 0, half);
    expect(cache.peek("/big1")).toBeNull();
    expect(cache.peek("/small")).toBe("z");
    expect(cache.peek("/big2")).toBe(half);
  });

  it("keeps a newer revision over an older store, and an edit replaces the text", () => {
    const { cache } = cacheWithClock();
    cache.update("/a.md", 2, "new");
    cache.update("/a.md", 1, "old");
    expect(cache.peek("/a.md", 2)).toBe("new");
    cache.update("/a.md", 2, "edited");
    expect(cache.peek("/a.md", 2)).toBe("edited");
  });

  it("passes a failed read on and keeps nothing", async () => {
    const fetchText = vi.fn().mockRejectedValueOnce(new Error("HTTP 404")).mockResolvedValueOnce("later");
    const cache = createTextCache(fetchText);
    await expect(cache.load("/gone.md", 0)).rejects.toThrow("HTTP 404");
    expect(await cache.load("/gone.md", 0)).toBe("later");
  });
});
