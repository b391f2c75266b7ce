// Loading the converter module and calling it: bytes and a name in, Markdown or an error out.

const WASM_MAGIC = [0x00, 0x61, 0x73, 0x6d];
// The converter's number for comma-separated values, which it reads as UTF-8.
const CSV_FORMAT = 12;
const ERROR_CODES = ["encrypted", "unsupported", "malformed", "resourceLimit", "missingPart"] as const;

interface PagemillExports {
  memory: WebAssembly.Memory;
  _initialize(): void;
  pagemill_alloc(size: number): number;
  pagemill_free(pointer: number): void;
  pagemill_detect_bytes(pointer: number, size: number): number;
  pagemill_detect_name(pointer: number, size: number): number;
  pagemill_convert(pointer: number, size: number, format: number): number;
  pagemill_answer(): number;
  pagemill_answer_size(): number;
  pagemill_clear(): void;
  pagemill_add_collection(name: number, nameSize: number, table: number, tableSize: number): void;
  pagemill_wanted(): number;
  pagemill_wanted_size(): number;
}

/**
 * Where a table the converter asks for is fetched from, by its name: a character collection's
 * ("Adobe-GB1") or a predefined CMap's ("GBK-EUC-H"); null for none.
 */
export type CollectionUrl = (name: string) => string | null;

/** A failure of the converter, with one of its codes when it gave one. */
export class ConversionError extends Error {
  constructor(
    message: string,
    readonly code?: string,
  ) {
    super(message);
  }
}

export interface Converter {
  /**
   * The document's Markdown; rejects with a ConversionError. When a PDF's fonts need tables (a
   * character collection's, a CMap's), they are fetched (each once per converter) and the document
   * converted again.
   */
  convert(name: string, bytes: Uint8Array): Promise<string>;
}

/** Fetches and instantiates the module; the failures carry the texts the page shows. */
export async function loadConverter(
  url: string,
  fetchModule: typeof fetch = fetch,
  collectionUrl: CollectionUrl = () => null,
): Promise<Converter> {
  const response = await fetchModule(url);
  if (!response.ok) throw new ConversionError(`文档转换组件加载失败（HTTP ${response.status}）`);
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (!WASM_MAGIC.every((byte, index) => bytes[index] === byte)) throw new ConversionError("文档转换组件响应不是有效的 WebAssembly 文件");
  const { instance } = await WebAssembly.instantiate(bytes, {});
  const pagemill = instance.exports as unknown as PagemillExports;
  pagemill._initialize();
  const asked = new Set<string>();
  return {
    async convert(name, document) {
      const first = attempt(pagemill, name, document);
      const missing = first.wanted.filter((collection) => !asked.has(collection));
      if (missing.length === 0) return first.outcome();
      for (const collection of missing) {
        asked.add(collection);
        const table = await fetchCollection(fetchModule, collectionUrl(collection));
        if (table) addCollection(pagemill, collection, table);
      }
      return attempt(pagemill, name, document).outcome();
    },
  };
}

/** A collection's table, or null when it cannot be had: the text it would give is left out. */
async function fetchCollection(fetchModule: typeof fetch, url: string | null): Promise<Uint8Array | null> {
  if (!url) return null;
  try {
    const response = await fetchModule(url);
    return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  } catch {
    return null;
  }
}

function addCollection(pagemill: PagemillExports, name: string, table: Uint8Array): void {
  const nameBytes = new TextEncoder().encode(name);
  const nameAt = copyIn(pagemill, nameBytes);
  try {
    const tableAt = copyIn(pagemill, table);
    pagemill.pagemill_add_collection(nameAt, nameBytes.length, tableAt, table.length);
    pagemill.pagemill_free(tableAt);
  } finally {
    pagemill.pagemill_free(nameAt);
  }
}

/** One conversion: its outcome (Markdown or the error, given when asked) and the collections it wanted. */
function attempt(pagemill: PagemillExports, name: string, document: Uint8Array): { outcome: () => string; wanted: string[] } {
  try {
    const markdown = convertWith(pagemill, name, document);
    return { outcome: () => markdown, wanted: wantedCollections(pagemill) };
  } catch (error) {
    if (!(error instanceof ConversionError)) throw error;
    return {
      outcome: () => {
        throw error;
      },
      wanted: wantedCollections(pagemill),
    };
  }
}

function wantedCollections(pagemill: PagemillExports): string[] {
  const text = new TextDecoder().decode(new Uint8Array(pagemill.memory.buffer, pagemill.pagemill_wanted(), pagemill.pagemill_wanted_size()));
  return text.split("\n").filter((name) => name !== "");
}

/**
 * A CSV's bytes as UTF-8 for the converter: UTF-8 (with or without its byte-order mark) as it is,
 * else GB18030 (and so GBK), what Chinese spreadsheet programs write; null when neither reads it.
 */
export function csvAsUtf8(bytes: Uint8Array): Uint8Array | null {
  try {
    new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    return bytes;
  } catch {
    // not UTF-8
  }
  try {
    return new TextEncoder().encode(new TextDecoder("gb18030", { fatal: true }).decode(bytes));
  } catch {
    return null;
  }
}

function copyIn(pagemill: PagemillExports, bytes: Uint8Array): number {
  const pointer = pagemill.pagemill_alloc(bytes.length);
  if (pointer === 0) throw new ConversionError("文档结构过于复杂，已停止转换", "resourceLimit");
  new Uint8Array(pagemill.memory.buffer, pointer, bytes.length).set(bytes);
  return pointer;
}

function convertWith(pagemill: PagemillExports, name: string, document: Uint8Array): string {
  const nameBytes = new TextEncoder().encode(name);
  const nameAt = copyIn(pagemill, nameBytes);
  let documentAt = copyIn(pagemill, document);
  try {
    let format = pagemill.pagemill_detect_bytes(documentAt, document.length);
    if (format === 0) format = pagemill.pagemill_detect_name(nameAt, nameBytes.length);
    if (format === CSV_FORMAT) {
      const text = csvAsUtf8(document);
      if (!text) throw new ConversionError(`CSV 文件不是 UTF-8 或 GB18030 编码：${name}`);
      if (text !== document) {
        pagemill.pagemill_free(documentAt);
        documentAt = 0;
        documentAt = copyIn(pagemill, text);
        document = text;
      }
    }
    const status = pagemill.pagemill_convert(documentAt, document.length, format);
    const answer = new TextDecoder().decode(
      new Uint8Array(pagemill.memory.buffer, pagemill.pagemill_answer(), pagemill.pagemill_answer_size()),
    );
    pagemill.pagemill_clear();
    if (status === 0) return answer;
    throw new ConversionError(answer, ERROR_CODES[status - 1]);
  } finally {
    if (documentAt !== 0) pagemill.pagemill_free(documentAt);
    pagemill.pagemill_free(nameAt);
  }
}
