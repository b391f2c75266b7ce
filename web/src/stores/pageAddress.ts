// The page address of each view, and the view an address stands for. Ids are put
// into the path percent-encoded where they need it (URL-safe ids stay as they are)
// and read back decoded, so any id survives the round trip.

export type View = "chat" | "work" | "wechat" | "admin";

export const ADMIN_PAGE_KEYS = [
  "settings",
  "env",
  "tools",
  "schedule",
  "updates",
  "sop",
  "mcp",
  "skill",
  "runtime",
  "browser",
  "channels",
  "webhooks",
  "llm",
] as const;

export type AdminPageKey = (typeof ADMIN_PAGE_KEYS)[number];

export function isAdminPageKey(key: string): key is AdminPageKey {
  return (ADMIN_PAGE_KEYS as readonly string[]).includes(key);
}

export type PageAddress =
  | { view: "admin"; page: AdminPageKey }
  /** An administration address whose page is unknown: the page falls back to "/". */
  | { view: "unknown-admin" }
  | { view: "wechat"; threadId: string | null }
  | { view: "work"; projectId: string | null; requirementId: string | null }
  /** threadId null: an address that names no conversation (the current one stays). */
  | { view: "chat"; threadId: string | null };

export interface AddressState {
  view: View;
  adminMenu: string;
  currentThreadId: string | null;
  selectedProjectId: string;
  selectedRequirementId: string;
}

function decodeSegment(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

/** The path's segments after the leading "/"; a trailing "/" adds no segment. */
function segmentsOf(pathname: string): string[] {
  const trimmed = pathname.replace(/^\/+/, "").replace(/\/$/, "");
  return trimmed === "" ? [] : trimmed.split("/");
}

export function parseAddress(pathname: string): PageAddress {
  const [head, ...rest] = segmentsOf(pathname);
  const ids = rest.map(decodeSegment);
  if (head === "manage" && ids.length === 1) {
    const key = ids[0] as string;
    return isAdminPageKey(key) ? { view: "admin", page: key } : { view: "unknown-admin" };
  }
  if (head === "wechat" && ids.length <= 1) return { view: "wechat", threadId: ids[0] ?? null };
  if (head === "work" && ids.length <= 2) {
    return { view: "work", projectId: ids[0] ?? null, requirementId: ids[1] ?? null };
  }
  if (head === "c" && ids.length === 1) return { view: "chat", threadId: ids[0] as string };
  return { view: "chat", threadId: null };
}

/** The conversation id of a "/c/{id}" address, or null. */
export function threadIdFromAddress(pathname: string): string | null {
  const address = parseAddress(pathname);
  return address.view === "chat" ? address.threadId : null;
}

const part = (id: string) => `/${encodeURIComponent(id)}`;

export function addressOf(state: AddressState): string {
  switch (state.view) {
    case "admin":
      return `/manage${part(state.adminMenu)}`;
    case "wechat":
      return state.currentThreadId ? `/wechat${part(state.currentThreadId)}` : "/wechat";
    case "work": {
      if (!state.selectedProjectId) return "/work";
      const requirement = state.selectedRequirementId ? part(state.selectedRequirementId) : "";
      return `/work${part(state.selectedProjectId)}${requirement}`;
    }
    case "chat":
      return state.currentThreadId ? `/c${part(state.currentThreadId)}` : "/";
  }
}
