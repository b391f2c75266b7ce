const RANDOM_CHARS = 6;

function randomBase36(length: number): string {
  let text = "";
  while (text.length < length) text += Math.random().toString(36).slice(2);
  return text.slice(0, length);
}

/** A page-local identifier: prefix, "_", the time in base 36, "_", six random base-36 characters. */
export function makeLocalId(prefix: string): string {
  return `${prefix}_${Date.now().toString(36)}_${randomBase36(RANDOM_CHARS)}`;
}
