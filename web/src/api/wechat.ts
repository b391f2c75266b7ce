// Article writing: the per-conversation state, and the generated images.

import { segment, send } from "./request";
import { plainWrite, read, readField, readWithDetailError, sendOnly } from "./rules";

const wechatPath = (thread: string) => `/api/wechat/${segment(thread)}`;

export const wechat = {
  getState: (thread: string) => read(send("GET", `${wechatPath(thread)}/state`)),

  /** `state` is the JSON text of the whole state. */
  putState: (thread: string, state: string) => plainWrite(send("PUT", `${wechatPath(thread)}/state`, { json: { state } })),

  imageModels: () => readField(send("GET", "/api/wechat/image-models"), "models"),

  generateImage: (prompt: string, model: string, size = "") =>
    readWithDetailError(
      send("POST", "/api/wechat/generate-image", { json: { prompt, model, size } }),
      (status) => `生图失败 (${status})`,
    ),

  /** Fire and forget: not even a network failure is reported. */
  deleteImage: (path: string) =>
    sendOnly(send("POST", "/api/wechat/delete-image", { json: { path } })).catch(() => undefined),

  /** The address of the images archive, for a download link. */
  imagesZipUrl: (thread: string) => `${wechatPath(thread)}/images-zip`,
};
