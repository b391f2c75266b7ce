// The typed-out preview of running code: shown text catches up with the real text.

export const TYPING_TICK_MS = 18;
export const TYPED_PREVIEW_CHARS = 16_000;

/** How many characters are shown after one tick. */
export function nextTypedLength(shown: number, real: number): number {
  if (real <= shown) return real;
  const remaining = real - shown;
  return shown + Math.max(1, Math.min(12, Math.ceil(remaining / 28)));
}

/** The part of a preview that is typed out: its last 16,000 characters. */
export const previewSource = (text: string) => (text.length > TYPED_PREVIEW_CHARS ? text.slice(-TYPED_PREVIEW_CHARS) : text);
