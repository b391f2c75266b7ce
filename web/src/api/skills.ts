// SOPs and skills. Every change of either fires the context-items change event,
// so the chat view offers the new set.

import { HttpError } from "./httpError";
import { notifyContextItemsChanged } from "./contextItems";
import { readEventStream, type EventHandler } from "./eventStream";
import { segment, send, withQuery, type JsonObject } from "./request";
import { plainWriteWithReason, read, readField, readWithTextError } from "./rules";
import { bodyTextOr, requestStream } from "./streamRequest";

const sopPath = (name: string) => `/api/sops/${segment(name)}`;
const skillPath = (name: string) => `/api/skills/${segment(name)}`;

/** Runs a change and, once it has succeeded, fires the change event. */
async function changing(change: Promise<unknown>): Promise<void> {
  await change;
  notifyContextItemsChanged();
}

/** One "files" field per file, named by its path inside the chosen folder, or its plain name. */
function appendBundleFiles(form: FormData, files: Iterable<File>): void {
  for (const file of files) form.append("files", file, file.webkitRelativePath || file.name);
}

export const sops = {
  list: () => readField(send("GET", "/api/sops"), "items"),
  read: (name: string) => read(send("GET", sopPath(name))),
  save: (name: string, content: string) => changing(plainWriteWithReason(send("PUT", sopPath(name), { json: { content } }))),
  remove: (name: string) => changing(plainWriteWithReason(send("DELETE", sopPath(name)))),
};

export const skills = {
  list: () => readField(send("GET", "/api/skills"), "skills"),

  get: (name: string) => read(send("GET", skillPath(name))),

  fetchPreview: (url: string) => read(send("GET", withQuery("/api/skills/fetch-preview", { url }))),

  install: (record: JsonObject) => changing(read(send("POST", "/api/skills", { json: record }))),

  upload: (file: File) => {
    const form = new FormData();
    form.append("file", file);
    return read(send("POST", "/api/skills/upload", { form }));
  },

  uploadBundle: (files: Iterable<File>) => {
    const form = new FormData();
    appendBundleFiles(form, files);
    return read(send("POST", "/api/skills/upload-bundle", { form }));
  },

  installBundle: (name: string, files: Iterable<File>) => {
    const form = new FormData();
    form.append("name", name);
    appendBundleFiles(form, files);
    return changing(read(send("POST", "/api/skills/install-bundle", { form })));
  },

  patch: (name: string, changes: JsonObject) => changing(read(send("PATCH", skillPath(name), { json: changes }))),

  remove: (name: string) => changing(read(send("DELETE", skillPath(name)))),

  saveFile: (name: string, rel_path: string, content: string) =>
    changing(read(send("PUT", `${skillPath(name)}/file`, { json: { rel_path, content } }))),

  githubList: (url: string) => readWithTextError(send("GET", withQuery("/api/skills/github-list", { url }))),

  githubImportStream: async (items: unknown[], onEvent: EventHandler, signal?: AbortSignal): Promise<void> => {
    const answer = await requestStream("POST", "/api/skills/github-import-stream", { json: { items }, signal });
    if (!answer.ok || !answer.body) throw new HttpError(answer.status, await bodyTextOr(answer, `HTTP ${answer.status}`));
    await changing(readEventStream(answer, onEvent, signal));
  },
};
