// The stored messages of every conversation, in memory.

export interface MessageRow {
  id: string;
  role: "user" | "assistant" | "system";
  content: string;
  created_at: string;
  meta: Record<string, unknown>;
}

/** One fixed-width UTC form for every stored time. */
export function storedTime(ms: number): string {
  return `${new Date(ms).toISOString().slice(0, -1)}000Z`;
}

export class ChatHistory {
  private readonly rows = new Map<string, MessageRow[]>();
  private nextId = 1;

  add(threadId: string, row: Omit<MessageRow, "id" | "created_at">, atMs = Date.now()): MessageRow {
    const stored: MessageRow = { id: `msg-${this.nextId++}`, created_at: storedTime(atMs), ...row };
    const rows = this.rows.get(threadId);
    if (rows) rows.push(stored);
    else this.rows.set(threadId, [stored]);
    return stored;
  }

  /** `limit` rows counted from the newest, skipping `offset` newest ones; oldest first. */
  page(threadId: string, limit: number, offset: number): { items: MessageRow[]; total: number } {
    const rows = this.rows.get(threadId) ?? [];
    const end = Math.max(rows.length - offset, 0);
    return { items: rows.slice(Math.max(end - limit, 0), end), total: rows.length };
  }

  clear(): void {
    this.rows.clear();
    this.nextId = 1;
  }
}
