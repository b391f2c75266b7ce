/** The card key of an image prompt: a 32-bit hash of its UTF-16 code units, in base 36. */
export function promptKey(text: string): string {
  let h = 5381;
  for (let i = 0; i < text.length; i++) h = Math.imul(h, 33) ^ text.charCodeAt(i);
  return (h >>> 0).toString(36);
}
