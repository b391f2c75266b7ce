import { describe, expect, it } from "vitest";
import { checkDocument, decodeTextFile, MAX_DOCUMENT_BYTES } from "./readAttachment";

const bytes = (text: string) => new TextEncoder().encode(text);

describe("decodeTextFile", () => {
  it.each<[string, Uint8Array, ReturnType<typeof decodeTextFile>]>([
    ["a.md", bytes("# 标题"), { ok: true, value: "# 标题" }],
    ["notes", bytes("x"), { ok: false, error: "不支持的文本文件格式：notes" }],
    ["a.txt", new Uint8Array([0xc3, 0x28]), { ok: false, error: "文本文件不是有效的 UTF-8 编码：a.txt" }],
    ["a.txt", bytes(" \n\t"), { ok: false, error: "文本文件内容为空：a.txt" }],
    ["big.log", new Uint8Array(2 * 1024 * 1024 + 1).fill(97), { ok: false, error: "文本文件不能超过 2 MB：big.log" }],
  ])("%s", (name, content, expected) => {
    expect(decodeTextFile(name, content)).toEqual(expected);
  });
});

describe("checkDocument", () => {
  it.each<[string, number, ReturnType<typeof checkDocument>]>([
    ["a.pdf", 10, { ok: true, value: null }],
    ["a.pdf", 26 * 1024 * 1024, { ok: false, error: "文档不能超过 25 MB：a.pdf" }],
    ["a.pdf", MAX_DOCUMENT_BYTES, { ok: true, value: null }],
    ["a.zip", 1, { ok: false, error: "不支持的文档格式：a.zip" }],
  ])("%s of %d bytes", (name, size, expected) => {
    expect(checkDocument(name, size)).toEqual(expected);
  });
});
