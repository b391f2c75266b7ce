// Writing the laid-out article to the clipboard: as rich text, or as its source.

/** Writes the HTML and its plain text as two formats of one clipboard item. */
export async function writeRichText(html: string, text: string): Promise<void> {
  await navigator.clipboard.write([
    new ClipboardItem({
      "text/html": new Blob([html], { type: "text/html" }),
      "text/plain": new Blob([text], { type: "text/plain" }),
    }),
  ]);
}

export async function writePlainText(text: string): Promise<void> {
  await navigator.clipboard.writeText(text);
}
