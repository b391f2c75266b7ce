// The document converter's worker: loads the module once (again after a failed load) and
// answers one conversion per message.

import { DEFAULT_CONVERSION_FAILURE, type ConversionReply, type ConversionRequest } from "./converterProtocol";
import { ConversionError, loadConverter, type Converter } from "./converterModule";

// Fetched from the page's own origin with the worker's plain fetch.
const MODULE_URL = new URL("./generated/pagemill.wasm", import.meta.url).href;
// The outside tables: the character collections' and the predefined CMaps' ("Adobe-GB1.cidu",
// "GBK-EUC-H.cmap"), fetched only when a PDF's fonts need one, the double-byte code pages'
// ("cp936.dbcs"), and the right-to-left table ("right-to-left.ucd"), fetched only when a PDF's text
// may read right to left; the converter names them without the suffix.
const TABLE_URLS = new Map(
  Object.entries(import.meta.glob<string>("./generated/collections/*", { query: "?url", import: "default", eager: true })).map(
    ([path, url]) => [path.replace(/^.*\//, "").replace(/\.[a-z]+$/, ""), url],
  ),
);
const collectionUrl = (name: string) => TABLE_URLS.get(name) ?? null;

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
