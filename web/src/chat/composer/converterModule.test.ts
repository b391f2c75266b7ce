/// <reference types="node" />
import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { ConversionError, loadConverter } from "./converterModule";

const answer = (status: number, body: Uint8Array<ArrayBuffer>) => async () => new Response(body, { status });
const MODULE = new URL("./generated/pagemill.wasm", import.meta.url);

describe("converter module loading", () => {
  it.each([
    [answer(404, new Uint8Array()), "文档转换组件加载失败（HTTP 404）"],
    [answer(200, new TextEncoder().encode("<!doctype html>")), "文档转换组件响应不是有效的 WebAssembly 文件"],
  ])("%# refuses what is not the module", async (fetchModule, text) => {
    await expect(loadConverter("/pagemill.wasm", fetchModule as typeof fetch)).rejects.toThrow(text);
  });

  it("converts a document and reports the converter's codes", async () => {
    const bytes = new Uint8Array(readFileSync(MODULE));
    const converter = await loadConverter("/pagemill.wasm", answer(200, bytes) as typeof fetch);
    expect(converter.convert("表.csv", new TextEncoder().encode("名称,数量\n<b>苹果</b>,3\n"))).toBe(
      "| 名称 | 数量 |\n| --- | --- |\n| \\<b>苹果\\</b> | 3 |",
    );
    let failed: unknown;
    try {
      converter.convert("旧表.xls", new TextEncoder().encode("whatever"));
    } catch (error) {
      failed = error;
    }
    expect(failed).toBeInstanceOf(ConversionError);
    expect((failed as ConversionError).code).toBe("malformed");
  });

  // "名称,数量\n苹果,3\n" as GBK, as UTF-8 with its byte-order mark, and bytes neither encoding reads.
  const table = "| 名称 | 数量 |\n| --- | --- |\n| 苹果 | 3 |";
  const gbk = Uint8Array.from([0xc3, 0xfb, 0xb3, 0xc6, 0x2c, 0xca, 0xfd, 0xc1, 0xbf, 0x0a, 0xc6, 0xbb, 0xb9, 0xfb, 0x2c, 0x33, 0x0a]);
  const withMark = Uint8Array.from([0xef, 0xbb, 0xbf, ...new TextEncoder().encode("名称,数量\n苹果,3\n")]);
  it.each([
    ["GBK", gbk, table],
    ["UTF-8 with its mark", withMark, table],
    ["neither", Uint8Array.from([0x61, 0xff, 0x2c, 0x62]), new ConversionError("CSV 文件不是 UTF-8 或 GB18030 编码：表.csv")],
  ])("reads a CSV in %s or refuses it", async (_, bytes, expected) => {
    const converter = await loadConverter("/pagemill.wasm", answer(200, new Uint8Array(readFileSync(MODULE))) as typeof fetch);
    if (typeof expected === "string") expect(converter.convert("表.csv", bytes)).toBe(expected);
    else expect(() => converter.convert("表.csv", bytes)).toThrow(expected.message);
  });
});
