// The document converter's worker: loads the module once (again after a failed load) and
// answers one conversion per message.

import { DEFAULT_CONVERSION_FAILURE, type ConversionReply, type ConversionRequest } from "./converterProtocol";
import { ConversionError, loadConverter, type Converter } from "./converterModule";

// Fetched from the page's own origin with the worker's plain fetch.
const MODULE_URL = new URL("./generated/pagemill.wasm", import.meta.url).href;
// The character collections' tables, fetched only when a PDF's fonts need one.
const COLLECTION_URLS: Record<string, string> = {
  "Adobe-GB1": new URL("./generated/collections/Adobe-GB1.cidu", import.meta.url).href,
  "Adobe-CNS1": new URL("./generated/collections/Adobe-CNS1.cidu", import.meta.url).href,
  "Adobe-Japan1": new URL("./generated/collections/Adobe-Japan1.cidu", import.meta.url).href,
  "Adobe-Korea1": new URL("./generated/collections/Adobe-Korea1.cidu", import.meta.url).href,
};
const collectionUrl = (name: string) => (Object.hasOwn(COLLECTION_URLS, name) ? (COLLECTION_URLS[name] ?? null) : null);

let converter: Promise<Converter> | null = null;

function loaded(): Promise<Converter> {
  converter ??= loadConverter(MODULE_URL, fetch, collectionUrl);
  // A failed load is tried again with the next request.
  converter.catch(() => (converter = null));
  return converter;
}

function failureOf(error: unknown): ConversionReply & { ok: false } {
  if (error instanceof ConversionError) return { id: 0, ok: false, code: error.code, message: error.message || DEFAULT_CONVERSION_FAILURE };
  // A trap inside the module leaves it unusable: the next request loads it afresh.
  converter = null;
  return { id: 0, ok: false, message: DEFAULT_CONVERSION_FAILURE };
}

interface WorkerScope {
  onmessage: ((event: MessageEvent<ConversionRequest>) => void) | null;
  postMessage(message: ConversionReply): void;
}
const scope = self as unknown as WorkerScope;

scope.onmessage = async (event) => {
  const { id, name, bytes } = event.data;
  let reply: ConversionReply;
  try {
    const markdown = await (await loaded()).convert(name, new Uint8Array(bytes));
    reply = { id, ok: true, markdown };
  } catch (error) {
    reply = { ...failureOf(error), id };
  }
  scope.postMessage(reply);
};
