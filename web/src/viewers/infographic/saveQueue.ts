// Writes of one path run one after another, each once the previous one has finished
// (successfully or not).

const tails = new Map<string, Promise<unknown>>();

export function queueWrite<T>(path: string, write: () => Promise<T>): Promise<T> {
  const previous = tails.get(path) ?? Promise.resolve();
  const next = previous.then(write, write);
  const tail = next.catch(() => undefined);
  tails.set(path, tail);
  void tail.then(() => {
    if (tails.get(path) === tail) tails.delete(path);
  });
  return next;
}
