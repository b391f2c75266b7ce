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
}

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
  /** The document's Markdown; throws a ConversionError. */
  convert(name: string, bytes: Uint8Array): string;
}

/** Fetches and instantiates the module; the failures carry the texts the page shows. */
export async function loadConverter(url: string, fetchModule: typeof fetch = fetch): Promise<Converter> {
  const response = await fetchModule(url);
  if (!response.ok) throw new ConversionError(`文档转换组件加载失败（HTTP ${response.status}）`);
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (!WASM_MAGIC.every((byte, index) => bytes[index] === byte)) throw new ConversionError("文档转换组件响应不是有效的 WebAssembly 文件");
  const { instance } = await WebAssembly.instantiate(bytes, {});
  const pagemill = instance.exports as unknown as PagemillExports;
  pagemill._initialize();
  return { convert: (name, document) => convertWith(pagemill, name, document) };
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
