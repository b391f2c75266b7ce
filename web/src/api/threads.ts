// Conversations: the list, one conversation's records, its run, and its goal.

import {
  normaliseConversation,
  normaliseConversationPage,
  type Conversation,
  type ConversationPage,
  type RawConversation,
} from "./conversations";
import { fieldOf } from "./json";
import { segment, send, withQuery, type JsonObject } from "./request";
import {
  plainWrite,
  read,
  readField,
  readFieldOr,
  readWithDetailError,
  sendOnly,
  writeWithOwnError,
} from "./rules";

const threadPath = (id: string) => `/api/threads/${segment(id)}`;

// The server answers these routes with conversation records.
const readConversation = async (request: Promise<Response>) =>
  normaliseConversation((await read(request)) as RawConversation);

export const threadCalls = {
  listThreadsPage: async (limit = 15, cursor?: string | null): Promise<ConversationPage> => {
    const answer = await read(send("GET", withQuery("/api/threads", { limit, cursor: cursor || undefined })));
    return normaliseConversationPage(answer as JsonObject & { items: RawConversation[] });
  },

  createThread: (title = "新对话", bound_skill = "", work_dir = "", parent_id: string | null = null): Promise<Conversation> =>
    readConversation(send("POST", "/api/threads", { json: { title, bound_skill, work_dir, parent_id } })),

  updateThread: (id: string, changes: JsonObject): Promise<Conversation> =>
    readConversation(send("PATCH", threadPath(id), { json: changes })),

  deleteThread: (id: string) => plainWrite(send("DELETE", threadPath(id))),

  getMessagesPage: (id: string, limit = 24, offset = 0) =>
    read(send("GET", withQuery(`${threadPath(id)}/messages`, { limit, offset }))),

  getThreadTrace: (id: string) => read(send("GET", withQuery(`${threadPath(id)}/trace`, { include_events: false }))),

  getThreadStatus: (id: string) => read(send("GET", `${threadPath(id)}/status`)),

  getWorkdir: (id: string) => readFieldOr(send("GET", `${threadPath(id)}/workdir`), "work_dir", ""),

  setWorkdir: (id: string, path: string) =>
    readFieldOr(send("PUT", `${threadPath(id)}/workdir`, { json: { path } }), "work_dir", ""),

  getActiveThreadIds: () => readField(send("GET", "/api/active-threads"), "ids"),

  cancel: (id: string) => sendOnly(send("POST", `${threadPath(id)}/cancel`)),

  reply: (thread_id: string, answer: string) =>
    writeWithOwnError(send("POST", "/api/reply", { json: { thread_id, answer } }), (status) => `HTTP ${status}`),

  reset: (thread_id: string) => sendOnly(send("POST", "/api/reset", { json: { thread_id } })),
};

export const goal = {
  get: (id: string) => readField(send("GET", `${threadPath(id)}/goal`), "goal"),

  put: async (id: string, value: JsonObject): Promise<unknown> => {
    const request = send("PUT", `${threadPath(id)}/goal`, { json: value });
    return fieldOf(await readWithDetailError(request, (status) => `保存目标失败 (${status})`), "goal");
  },

  remove: (id: string) => plainWrite(send("DELETE", `${threadPath(id)}/goal`)),
};
