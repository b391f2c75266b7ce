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
    expect(await converter.convert("表.csv", new TextEncoder().encode("名称,数量\n<b>苹果</b>,3\n"))).toBe(
      "| 名称 | 数量 |\n| --- | --- |\n| \\<b>苹果\\</b> | 3 |",
    );
    let failed: unknown;
    try {
      await converter.convert("旧表.xls", new TextEncoder().encode("whatever"));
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
    if (typeof expected === "string") expect(await converter.convert("表.csv", bytes)).toBe(expected);
    else await expect(converter.convert("表.csv", bytes)).rejects.toThrow(expected.message);
  });
});

/**
 * A one-page PDF that shows "中文" in a CID font of the Adobe-GB1 collection, without a ToUnicode map:
 * by CIDs (Identity-H), or in GBK's bytes through the predefined CMap GBK-EUC-H.
 */
function collectionPdf(encoding: "Identity-H" | "GBK-EUC-H" = "Identity-H"): Uint8Array {
  const content = `BT /F1 12 Tf <${encoding === "Identity-H" ? "11CF0ED3" : "D6D0CEC4"}> Tj ET`;
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
    `<< /Length ${content.length} >>\nstream\n${content}\nendstream`,
    `<< /Type /Font /Subtype /Type0 /BaseFont /Song /Encoding /${encoding} /DescendantFonts [6 0 R] >>`,
    "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Song /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 5 >> >>",
  ];
  let file = "%PDF-1.4\n";
  const offsets = objects.map((body, index) => {
    const at = file.length;
    file += `${index + 1} 0 obj\n${body}\nendobj\n`;
    return at;
  });
  const xref = file.length;
  file += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const at of offsets) file += `${String(at).padStart(10, "0")} 00000 n \n`;
  file += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return new TextEncoder().encode(file);
}

describe("character collections", () => {
  const TABLE = new URL("./generated/collections/Adobe-GB1.cidu", import.meta.url);
  const serve = (table: Response | null) => {
    const fetched: string[] = [];
    const fetchModule = async (url: string) => {
      fetched.push(url);
      if (url === "/pagemill.wasm") return new Response(new Uint8Array(readFileSync(MODULE)));
      return table ? table.clone() : Promise.reject(new Error("offline"));
    };
    return { fetched, fetchModule: fetchModule as unknown as typeof fetch };
  };
  const collectionUrl = (name: string) => `/collections/${name}.cidu`;

  it("fetches the table a PDF's fonts need, once, and reads the text through it", async () => {
    const { fetched, fetchModule } = serve(new Response(new Uint8Array(readFileSync(TABLE))));
    const converter = await loadConverter("/pagemill.wasm", fetchModule, collectionUrl);
    expect(await converter.convert("中文.pdf", collectionPdf())).toBe("中文");
    expect(await converter.convert("again.pdf", collectionPdf())).toBe("中文");
    expect(fetched).toEqual(["/pagemill.wasm", "/collections/Adobe-GB1.cidu"]);
  });

  it("fetches a predefined CMap's table with its collection's, both at once", async () => {
    const fetched: string[] = [];
    const fetchModule = async (url: string) => {
      fetched.push(url);
      if (url === "/pagemill.wasm") return new Response(new Uint8Array(readFileSync(MODULE)));
      return new Response(new Uint8Array(readFileSync(new URL(`./generated/collections/${url.slice(1)}`, import.meta.url))));
    };
    const tableUrl = (name: string) => `/${name}${name.startsWith("Adobe-") ? ".cidu" : ".cmap"}`;
    const converter = await loadConverter("/pagemill.wasm", fetchModule as unknown as typeof fetch, tableUrl);
    expect(await converter.convert("中文.pdf", collectionPdf("GBK-EUC-H"))).toBe("中文");
    expect(fetched.sort()).toEqual(["/Adobe-GB1.cidu", "/GBK-EUC-H.cmap", "/pagemill.wasm"]);
  });

  const excel95 = () => new Uint8Array(readFileSync(new URL("../../../../tests/fixtures/converter/excel95-shift-jis.xls", import.meta.url)));
  const wordPad = () => new TextEncoder().encode("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\pard\\'c4\\'e3\\'ba\\'c3\\par}");
  it.each([
    ["an Excel 95 workbook", "売上.xls", excel95, "| りんご | 12 | 2024-03-05 |\n| ﾊﾞﾅﾅ | -3.5 | 2024-12-31 |", "/cp932"],
    ["an RTF document", "笔记.rtf", wordPad, "你好", "/cp936"],
  ])("fetches %s's double-byte code page and reads its text through it", async (_, name, file, text, table) => {
    const fetched: string[] = [];
    const fetchModule = async (url: string) => {
      fetched.push(url);
      if (url === "/pagemill.wasm") return new Response(new Uint8Array(readFileSync(MODULE)));
      return new Response(new Uint8Array(readFileSync(new URL(`./generated/collections/${url.slice(1)}.dbcs`, import.meta.url))));
    };
    const converter = await loadConverter("/pagemill.wasm", fetchModule as unknown as typeof fetch, (name) => `/${name}`);
    expect(await converter.convert(name, file())).toContain(text);
    expect(fetched).toEqual(["/pagemill.wasm", table]);
  });

  it.each([
    ["a table that cannot be fetched", null],
    ["a table the server does not have", new Response("missing", { status: 404 })],
  ])("answers the converter's own error for %s, without asking again", async (_, table) => {
    const { fetched, fetchModule } = serve(table);
    const converter = await loadConverter("/pagemill.wasm", fetchModule, collectionUrl);
    for (let round = 0; round < 2; round++) {
      const failure = await converter.convert("中文.pdf", collectionPdf()).catch((error: unknown) => error);
      expect(failure).toBeInstanceOf(ConversionError);
      expect((failure as ConversionError).code).toBe("unsupported");
    }
    expect(fetched.filter((url) => url.includes("collections"))).toHaveLength(1);
  });
});
