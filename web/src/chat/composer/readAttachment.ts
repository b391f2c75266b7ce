// Turning a chosen file into a document attachment: text files are read as UTF-8;
// office documents, PDF and e-books go to the document converter.

import { classifyFile } from "./attachmentFiles";
import { convertDocumentBytes } from "./documentConverter";
import type { DocumentAttachment } from "./attachmentRecord";
import { failure, success, type Outcome } from "./outcome";

const MIB = 1024 * 1024;
export const MAX_TEXT_FILE_BYTES = 2 * MIB;
export const MAX_DOCUMENT_BYTES = 25 * MIB;

/** The text of a text file's bytes, or why it cannot be attached. */
export function decodeTextFile(name: string, bytes: Uint8Array): Outcome<string> {
  if (classifyFile({ name, type: "" }) !== "text") return failure(`不支持的文本文件格式：${name}`);
  if (bytes.byteLength > MAX_TEXT_FILE_BYTES) return failure(`文本文件不能超过 2 MB：${name}`);
  let text: string;
  try {
    text = new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    return failure(`文本文件不是有效的 UTF-8 编码：${name}`);
  }
  if (text.trim() === "") return failure(`文本文件内容为空：${name}`);
  return success(text);
}

/** The checks before a document is converted. */
export function checkDocument(name: string, size: number): Outcome<null> {
  if (classifyFile({ name, type: "" }) !== "document") return failure(`不支持的文档格式：${name}`);
  if (size > MAX_DOCUMENT_BYTES) return failure(`文档不能超过 25 MB：${name}`);
  return success(null);
}

/** Converts a document to Markdown in the converter's worker. */
async function convertDocument(file: File): Promise<Outcome<string>> {
  const checked = checkDocument(file.name, file.size);
  if (!checked.ok) return checked;
  return convertDocumentBytes(file.name, await file.arrayBuffer());
}

async function readTextFile(file: File): Promise<Outcome<string>> {
  if (file.size > MAX_TEXT_FILE_BYTES) return failure(`文本文件不能超过 2 MB：${file.name}`);
  return decodeTextFile(file.name, new Uint8Array(await file.arrayBuffer()));
}

/** The document attachment of a text file or document. */
export async function readDocumentAttachment(file: File, kind: "document" | "text"): Promise<Outcome<DocumentAttachment>> {
  const read = kind === "text" ? await readTextFile(file) : await convertDocument(file);
  if (!read.ok) return read;
  return success({
    kind: "document",
    mime: file.type || "application/octet-stream",
    markdown: read.value,
    name: file.name,
    source_size: file.size,
    extraction: kind === "text" ? "text" : "pagemill",
  });
}

/** The whole file as a data URL. */
export function readDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => (typeof reader.result === "string" ? resolve(reader.result) : reject(new Error("读取图片失败")));
    reader.onerror = () => reject(reader.error ?? new Error("读取图片失败"));
    reader.readAsDataURL(file);
  });
}
