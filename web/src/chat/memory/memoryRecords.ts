// The memory overview and entries as the dialog reads them from the server.

export interface MemorySummary {
  id: string;
  name: string;
  description: string;
  type: string;
  created_at: string | null;
  updated_at: string | null;
  last_used_at: string | null;
  usage_count: number;
  search_count: number;
  read_count: number;
  injection_count: number;
}

export interface MemoryTodo {
  content: string;
  status: string;
}

export interface MemoryOverview {
  memories: MemorySummary[];
  working_memory: string;
  insights: string;
  todos: MemoryTodo[];
}

export interface MemoryEntry {
  name: string;
  description: string;
  type: string;
  created: string | null;
  content: string;
}

type Fields = Record<string, unknown>;

const fieldsOf = (value: unknown): Fields => (typeof value === "object" && value !== null ? (value as Fields) : {});
const text = (value: unknown) => (typeof value === "string" ? value : "");
const maybeText = (value: unknown) => (typeof value === "string" && value !== "" ? value : null);
const count = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);
const list = (value: unknown) => (Array.isArray(value) ? value.map(fieldsOf) : []);

export function asOverview(value: unknown): MemoryOverview {
  const fields = fieldsOf(value);
  return {
    memories: list(fields.memories)
      .filter((m) => typeof m.id === "string" || typeof m.id === "number")
      .map((m) => ({
        id: String(m.id),
        name: text(m.name),
        description: text(m.description),
        type: text(m.type),
        created_at: maybeText(m.created_at),
        updated_at: maybeText(m.updated_at),
        last_used_at: maybeText(m.last_used_at),
        usage_count: count(m.usage_count),
        search_count: count(m.search_count),
        read_count: count(m.read_count),
        injection_count: count(m.injection_count),
      })),
    working_memory: text(fields.working_memory),
    insights: text(fields.insights),
    todos: list(fields.todos).map((t) => ({ content: text(t.content), status: text(t.status) })),
  };
}

export function asEntry(value: unknown): MemoryEntry {
  const fields = fieldsOf(value);
  return { name: text(fields.name), description: text(fields.description), type: text(fields.type), created: maybeText(fields.created), content: text(fields.content) };
}
