// The messages between the page and the document converter's worker.

/** Page to worker: one document; `bytes` is transferred, not copied. */
export interface ConversionRequest {
  /** Counts from 1 for the page's lifetime. */
  id: number;
  name: string;
  bytes: ArrayBuffer;
}

/** Worker to page. */
export type ConversionReply =
  | { id: number; ok: true; markdown: string }
  | { id: number; ok: false; code?: string; message: string };

export const DEFAULT_CONVERSION_FAILURE = "文档转换失败";
