// The model choice, tools, the environment, usage and memory.

import { fieldOf } from "./json";
import { segment, send, withQuery } from "./request";
import { plainWriteWithReason, read, readWithDetailError, writeWithOwnError } from "./rules";

export const modelCalls = {
  getModels: () => read(send("GET", "/api/models")),

  setModel: (model: string, provider: string) =>
    writeWithOwnError(
      send("POST", "/api/model", { json: { model, provider } }),
      (status) => `切换模型失败（HTTP ${status}）`,
    ),

  getTools: () => read(send("GET", "/api/tools")),

  getEnvInfo: (refresh?: boolean) =>
    read(send("GET", withQuery("/api/env", { refresh: refresh || undefined }))),

  getMemory: (thread_id?: string | null) => read(send("GET", withQuery("/api/memory", { thread_id: thread_id || undefined }))),

  /** The saved working memory, or the content sent when the answer has none. */
  saveWorkingMemory: async (content: string, thread_id: string): Promise<unknown> => {
    const request = send("PUT", "/api/memory/working", { json: { content, thread_id } });
    const answer = await readWithDetailError(request, (status) => `保存工作记忆失败 (${status})`);
    return fieldOf(answer, "working_memory") ?? content;
  },
};

export const subscription = {
  activeUsage: () => read(send("GET", "/api/subscription/active-usage")),
};

export const memories = {
  read: (id: string) => read(send("GET", `/api/memories/${segment(id)}`)),
  remove: (id: string) => plainWriteWithReason(send("DELETE", `/api/memories/${segment(id)}`)),
};
