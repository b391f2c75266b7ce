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
      "| 名称 | 数量 |\n| --- | --- |\n| <b>苹果</b> | 3 |",
    );
    let failed: unknown;
    try {
      converter.convert("旧表.xls", new TextEncoder().encode("whatever"));
    } catch (error) {
      failed = error;
    }
    expect(failed).toBeInstanceOf(ConversionError);
    expect((failed as ConversionError).code).toBe("unsupported");
  });
});
