/** The infographic preview token of the page's query ("infographicPreview", else "igPreview"), trimmed; null without one. */
export function readPreviewToken(search: string): string | null {
  let params: URLSearchParams;
  try {
    params = new URLSearchParams(search);
  } catch {
    return null;
  }
  const token = (params.get("infographicPreview") || params.get("igPreview") || "").trim();
  return token === "" ? null : token;
}
