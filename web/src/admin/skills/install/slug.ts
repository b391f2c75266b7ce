const MAX_SLUG = 40;

/** The name a title or a listed entry gets as a skill: lower-case letters, digits, "_" and "-". */
export function slugOf(text: string): string {
  return text
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9_-]+/g, "-")
    .replace(/[-_]{2,}/g, "-")
    .slice(0, MAX_SLUG)
    .replace(/^[-_]+|[-_]+$/g, "");
}

/** A listed entry's install name: its slug, or its name as listed when the slug is empty. */
export const entryName = (name: string) => slugOf(name) || name;
