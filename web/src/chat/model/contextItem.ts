// A skill or SOP the chat can refer to, as the context-items route lists it.

export interface ContextItem {
  type: "skill" | "sop";
  name: string;
  title: string;
  description: string;
  path: string;
  missing: string[];
}

/** The title shown for an item: its trimmed title, else its name. */
export const contextTitle = (item: Pick<ContextItem, "title" | "name">) => item.title.trim() || item.name;

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** The items of an answer of the context-items route; entries of another shape are skipped. */
export function contextItemsOf(value: unknown): ContextItem[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry): ContextItem[] => {
    if (typeof entry !== "object" || entry === null) return [];
    const record = entry as Record<string, unknown>;
    if ((record.type !== "skill" && record.type !== "sop") || text(record.name) === "") return [];
    return [
      {
        type: record.type,
        name: text(record.name),
        title: text(record.title),
        description: text(record.description),
        path: text(record.path),
        missing: Array.isArray(record.missing) ? record.missing.filter((m): m is string => typeof m === "string") : [],
      },
    ];
  });
}
