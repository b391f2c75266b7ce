// A map that remembers which keys were used last: reading or writing a key makes it the
// newest, and past its limit the oldest keys go first.

export class LruMap<K, V> {
  private readonly map = new Map<K, V>();

  constructor(private readonly limit: number) {}

  get size(): number {
    return this.map.size;
  }

  /** The value, made the newest. */
  get(key: K): V | undefined {
    if (!this.map.has(key)) return undefined;
    const value = this.map.get(key) as V;
    this.map.delete(key);
    this.map.set(key, value);
    return value;
  }

  /** The value, without touching its place. */
  peek(key: K): V | undefined {
    return this.map.get(key);
  }

  set(key: K, value: V): void {
    this.map.delete(key);
    this.map.set(key, value);
    while (this.map.size > this.limit) this.dropOldest();
  }

  delete(key: K): void {
    this.map.delete(key);
  }

  /** Drops the oldest entry; false when there was none. */
  dropOldest(): boolean {
    const oldest = this.map.keys().next();
    if (oldest.done) return false;
    this.map.delete(oldest.value);
    return true;
  }

  values(): IterableIterator<V> {
    return this.map.values();
  }
}
