// The conversations, kept in memory in the order the page shows them: pinned
// first, then the newest `updated_at`. Pages are cut from that order; a cursor is
// the position after the page, as a text.

export interface ThreadRecord {
  id: string;
  title: string;
  created_at: string;
  updated_at: string;
  pinned: boolean;
  favorite: boolean;
  parent_id: string | null;
  bound_skill: string;
  work_dir: string;
  channel_id: string | null;
  channel_peer_id: string | null;
}

export interface ThreadPage {
  items: ThreadRecord[];
  next_cursor: string | null;
  has_more: boolean;
}

export type ThreadChanges = Partial<Pick<ThreadRecord, "title" | "pinned" | "favorite">>;

/** One fixed-width form for every timestamp, so that text order is time order. */
export const timestamp = (ms: number) => new Date(ms).toISOString();

function displayOrder(a: ThreadRecord, b: ThreadRecord): number {
  if (a.pinned !== b.pinned) return a.pinned ? -1 : 1;
  if (a.updated_at !== b.updated_at) return a.updated_at < b.updated_at ? 1 : -1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

export class ThreadTable {
  private readonly records = new Map<string, ThreadRecord>();
  private nextNumber = 1;

  constructor(private readonly clock: () => number = Date.now) {}

  replaceAll(records: readonly ThreadRecord[]): void {
    this.records.clear();
    for (const record of records) this.records.set(record.id, { ...record });
  }

  has(id: string): boolean {
    return this.records.has(id);
  }

  workDir(id: string): string {
    return this.records.get(id)?.work_dir ?? "";
  }

  /** `limit` records after the cursor; an unreadable cursor starts at the head. */
  page(limit: number, cursor: string | null): ThreadPage {
    const ordered = [...this.records.values()].sort(displayOrder);
    const start = cursor !== null && /^\d+$/.test(cursor) ? Number(cursor) : 0;
    const end = start + limit;
    const hasMore = end < ordered.length;
    return { items: ordered.slice(start, end), next_cursor: hasMore ? String(end) : null, has_more: hasMore };
  }

  create(fields: Pick<ThreadRecord, "title" | "bound_skill" | "work_dir" | "parent_id">): ThreadRecord {
    let id: string;
    do id = `t-${String(this.nextNumber++).padStart(4, "0")}`;
    while (this.records.has(id));
    const now = timestamp(this.clock());
    const record: ThreadRecord = {
      id,
      created_at: now,
      updated_at: now,
      pinned: false,
      favorite: false,
      channel_id: null,
      channel_peer_id: null,
      ...fields,
    };
    this.records.set(id, record);
    return { ...record };
  }

  update(id: string, changes: ThreadChanges): ThreadRecord | null {
    const record = this.records.get(id);
    if (!record) return null;
    Object.assign(record, changes);
    return { ...record };
  }

  /** Marks the conversation as just changed (a message was sent to it). */
  touch(id: string): void {
    const record = this.records.get(id);
    if (record) record.updated_at = timestamp(this.clock());
  }

  delete(id: string): boolean {
    return this.records.delete(id);
  }
}
