export { getApiBase, resolveApiUrl, setApiBase } from "./apiBase";
export { apiClient } from "./client";
export { hasStatus, HttpError } from "./httpError";
export { CONTEXT_ITEMS_CHANGED_EVENT, loadContextItems, notifyContextItemsChanged } from "./contextItems";
export type { Conversation, ConversationPage } from "./conversations";
export { fileContentUrl, rawFileUrl } from "./fileAddresses";
export { readEventStream, type EventHandler } from "./eventStream";
export type { JsonObject } from "./request";
export {
  streamChat,
  streamPolish,
  streamScheduleRun,
  streamThreadReconnect,
  streamWorkEvents,
  type ChatRequest,
} from "./streams";
