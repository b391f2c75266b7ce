// The page's one document converter, running in a module worker.

import { createConversionQueue, type ConversionWorker } from "./conversionQueue";

const makeWorker = (): ConversionWorker =>
  new Worker(new URL("./converter.worker.ts", import.meta.url), { type: "module", name: "pagemill" }) as ConversionWorker;

let queue: ReturnType<typeof createConversionQueue> | null = null;

/** Converts a document's bytes (transferred to the worker) to Markdown. */
export function convertDocumentBytes(name: string, bytes: ArrayBuffer) {
  queue ??= createConversionQueue(makeWorker);
  return queue.convert(name, bytes);
}
