// The sources of a web search, as the expanded line lists them.

export interface WebSource {
  url: string;
  title: string;
  domain: string;
}

export const SOURCES_SHOWN_FIRST = 5;

export const moreSourcesText = (count: number) => `查看其余 ${count} 个来源`;

function sourceOf(value: unknown): WebSource | null {
  if (typeof value !== "object" || value === null) return null;
  const { url, title } = value as Record<string, unknown>;
  if (typeof url !== "string") return null;
  let address: URL;
  try {
    address = new URL(url);
  } catch {
    return null;
  }
  if (address.protocol !== "http:" && address.protocol !== "https:") return null;
  const domain = address.hostname.replace(/^www\./, "");
  return { url: address.href, title: typeof title === "string" && title.trim() !== "" ? title.trim() : domain, domain };
}

/** The sources with a usable http or https address, in their order. */
export function webSources(sources: unknown): WebSource[] {
  if (!Array.isArray(sources)) return [];
  return sources.map(sourceOf).filter((source): source is WebSource => source !== null);
}
