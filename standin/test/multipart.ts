/** A multipart form body of text parts, each with its file name when it has one, and its type. */
export function multipart(parts: Array<{ field: string; value: string; filename?: string }>): { body: string; type: string } {
  const boundary = "----standin-test";
  const body = parts
    .map(({ field, value, filename }) => {
      const disposition = `form-data; name="${field}"${filename === undefined ? "" : `; filename="${filename}"`}`;
      return `--${boundary}\r\nContent-Disposition: ${disposition}\r\n\r\n${value}\r\n`;
    })
    .join("");
  return { body: `${body}--${boundary}--\r\n`, type: `multipart/form-data; boundary=${boundary}` };
}
