// The SOP list entries as the page shows them.

export interface SopEntry {
  name: string;
  title: string;
  excerpt?: string;
  size: number;
  mtime: number;
}

const number = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);

/** The entries of the list answer, in its order; entries without a name are dropped. */
export function readSops(items: unknown): SopEntry[] {
  if (!Array.isArray(items)) throw new Error("SOP 列表格式错误");
  return items.flatMap((item) => {
    if (typeof item !== "object" || item === null || typeof item.name !== "string") return [];
    const { name, title, excerpt, size, mtime } = item as Record<string, unknown>;
    return [
      {
        name: name as string,
        title: typeof title === "string" && title ? title : (name as string),
        excerpt: typeof excerpt === "string" && excerpt ? excerpt : undefined,
        size: number(size),
        mtime: number(mtime),
      },
    ];
  });
}

/** "{kb} KB · {date}": the size in KB with one decimal and the local date of the change. */
export function sopFacts(entry: Pick<SopEntry, "size" | "mtime">): string {
  const day = new Date(entry.mtime * 1000);
  const date = `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, "0")}-${String(day.getDate()).padStart(2, "0")}`;
  return `${(entry.size / 1024).toFixed(1)} KB · ${date}`;
}

export const deleteQuestion = (title: string) => `确定删除 SOP「${title}」？此操作不可撤销。`;
