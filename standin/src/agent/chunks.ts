/** The text cut into pieces of about `size` characters, as a model streams it. */
export function chunksOf(text: string, size: number): string[] {
  const pieces: string[] = [];
  for (let start = 0; start < text.length; start += size) pieces.push(text.slice(start, start + size));
  return pieces;
}
