/** One job per key at a time: while a job for the key is pending, asking again gets the same promise. */
export class SingleFlight<T> {
  private readonly pending = new Map<string, Promise<T>>();

  run(key: string, job: () => Promise<T>): Promise<T> {
    const running = this.pending.get(key);
    if (running) return running;
    const promise = job().finally(() => {
      if (this.pending.get(key) === promise) this.pending.delete(key);
    });
    this.pending.set(key, promise);
    return promise;
  }

  has(key: string): boolean {
    return this.pending.has(key);
  }

  clear(key: string): void {
    this.pending.delete(key);
  }
}
