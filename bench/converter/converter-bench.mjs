#!/usr/bin/env node
// Conversion time and peak memory of a 20-page Word document and a 50-page PDF inside the
// page's converter worker (the built module in Debian's Chromium), beside the same conversions
// by the native build of the converter, in one run; and the size of the module. Then the PDFs of
// other producers (tests/fixtures/pdf/producers), each converted by poppler's pdftotext (a whole
// process) and by the native build, as a whole process and per conversion inside it (as the
// worker converts), with the median of our time per conversion over pdftotext's (goal: 0.5 or
// less).
//
// Run from the repository root after `./scripts/setup` (web/dist and build/ are used as built):
//   node bench/converter/converter-bench.mjs [--runs 5]
// Each document gets a fresh browser context. "first" includes loading the module; "warm" is
// the mean of the later runs. Browser peak memory is the renderer process's high-water mark
// (page and worker), with its resident size before the first conversion beside it.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { brotliCompressSync, crc32, deflateRawSync, deflateSync, gzipSync } from "node:zlib";

import { option } from "../lib/options.mjs";
import { freePort } from "../lib/servers.mjs";
import { fromWeb, launchChromium, root, webRoot } from "../lib/web.mjs";

const dist = path.join(webRoot, "dist");
const { preview } = await fromWeb("vite/dist/node/index.js");

const runs = Number(option("runs", 5));

// Documents: a Word document of about 20 pages (30 paragraphs of 60 words a page, a table every
// 5 pages) and a PDF of 50 pages of 45 text lines.
const words = "转换 文档 page mill the quick report 季度 计划 data table markdown".split(" ");
const sentence = (seed, count) => Array.from({ length: count }, (_, i) => words[(seed * 7 + i * 3) % words.length]).join(" ");

function zip(parts) {
  const u16 = (v) => Buffer.from([v & 0xff, (v >> 8) & 0xff]);
  const u32 = (v) => { const b = Buffer.alloc(4); b.writeUInt32LE(v >>> 0); return b; };
  const locals = [], central = [];
  let offset = 0;
  for (const [name, content] of Object.entries(parts)) {
    const data = Buffer.from(content), packed = deflateRawSync(data), fileName = Buffer.from(name);
    const common = [u16(20), u16(0), u16(8), u32(0), u32(crc32(data)), u32(packed.length), u32(data.length), u16(fileName.length), u16(0)];
    const local = Buffer.concat([u32(0x04034b50), ...common, fileName, packed]);
    central.push(Buffer.concat([u32(0x02014b50), u16(20), ...common, u16(0), u16(0), u16(0), u32(0), u32(offset), fileName]));
    locals.push(local);
    offset += local.length;
  }
  const directory = Buffer.concat(central), n = Object.keys(parts).length;
  return Buffer.concat([...locals, directory, u32(0x06054b50), u16(0), u16(0), u16(n), u16(n), u32(directory.length), u32(offset), u16(0)]);
}

function wordDocument(pages) {
  let body = "";
  for (let page = 0; page < pages; page++) {
    body += `<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>第 ${page + 1} 章</w:t></w:r></w:p>`;
    for (let p = 0; p < 30; p++) body += `<w:p><w:r><w:t>${sentence(page * 30 + p, 60)}</w:t></w:r></w:p>`;
    if (page % 5 === 4) {
      const row = (r) => `<w:tr>${[0, 1, 2, 3].map((c) => `<w:tc><w:p><w:r><w:t>${sentence(r + c, 3)}</w:t></w:r></w:p></w:tc>`).join("")}</w:tr>`;
      body += `<w:tbl>${Array.from({ length: 20 }, (_, r) => row(r)).join("")}</w:tbl>`;
    }
  }
  return zip({ "word/document.xml": `<w:document xmlns:w="w"><w:body>${body}</w:body></w:document>` });
}

function pdfDocument(pages) {
  const objects = ["<< /Type /Catalog /Pages 2 0 R >>", "", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"];
  const kids = [];
  for (let page = 0; page < pages; page++) {
    const lines = Array.from({ length: 45 }, (_, l) => `(${sentence(page * 45 + l, 12).replace(/[^\x20-\x7e]/g, "x")}) Tj 0 -14 Td`).join("\n");
    const stream = deflateSync(Buffer.from(`BT /F1 11 Tf 72 740 Td\n${lines}\nET`));
    kids.push(`${objects.length + 1} 0 R`);
    objects.push(`<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 3 0 R >> >> /Contents ${objects.length + 2} 0 R >>`);
    objects.push(Buffer.concat([Buffer.from(`<< /Length ${stream.length} /Filter /FlateDecode >>\nstream\n`), stream, Buffer.from("\nendstream")]));
  }
  objects[1] = `<< /Type /Pages /Kids [${kids.join(" ")}] /Count ${pages} >>`;
  const chunks = [Buffer.from("%PDF-1.4\n")];
  objects.forEach((object, i) => chunks.push(Buffer.from(`${i + 1} 0 obj\n`), Buffer.from(object), Buffer.from("\nendobj\n")));
  chunks.push(Buffer.from(`trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\n%%EOF\n`));
  return Buffer.concat(chunks);
}

const documents = [
  { name: "二十页.docx", bytes: wordDocument(20) },
  { name: "五十页.pdf", bytes: pdfDocument(50) },
];

const kib = (pid, field) => Number(new RegExp(`${field}:\\s+(\\d+)`).exec(readFileSync(`/proc/${pid}/status`, "utf8"))?.[1] ?? 0);

async function rendererPid(page) {
  const session = await page.context().browser().newBrowserCDPSession();
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  await session.detach();
  return processInfo.filter((info) => info.type === "renderer").map((info) => info.id).at(-1);
}

async function inBrowser(browser, origin, workerUrl, document) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.route(`${origin}/converter-bench.html`, (route) => route.fulfill({ contentType: "text/html", body: "<!doctype html><title>bench</title>" }));
  await page.goto(`${origin}/converter-bench.html`);
  const pid = await rendererPid(page);
  const before = kib(pid, "VmRSS");
  const times = await page.evaluate(
    async ({ workerUrl, name, bytes, runs }) => {
      const worker = new Worker(workerUrl, { type: "module" });
      const data = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
      const times = [];
      for (let id = 1; id <= runs; id++) {
        const copy = data.slice().buffer;
        const started = performance.now();
        const reply = await new Promise((resolve) => {
          worker.onmessage = (event) => resolve(event.data);
          worker.postMessage({ id, name, bytes: copy }, [copy]);
        });
        if (!reply.ok) throw new Error(reply.message);
        times.push(performance.now() - started);
      }
      worker.terminate();
      return times;
    },
    { workerUrl, name: document.name, bytes: document.bytes.toString("base64"), runs },
  );
  const peak = kib(pid, "VmHWM");
  await context.close();
  return { first: times[0], warm: times.slice(1).reduce((a, b) => a + b, 0) / Math.max(1, times.length - 1), before, peak };
}

// Mean wall time of a whole process over the runs, in ms.
function processMs(command, args) {
  const started = performance.now();
  for (let i = 0; i < runs; i++) {
    const run = spawnSync(command, args, { stdio: ["ignore", "ignore", "pipe"] });
    if (run.status !== 0) throw new Error(`${command} ${args.join(" ")}: ${run.stderr}`);
  }
  return (performance.now() - started) / runs;
}

function producersBesidePdftotext() {
  const folder = path.join(root, "tests", "fixtures", "pdf", "producers");
  const native = path.join(root, "build", "bench", "converter", "converter_native");
  const collections = path.join(root, "build", "converter", "outside-tables");
  console.log("producer PDF              KiB | pdftotext ms | ours process ms  per conversion ms | ratio");
  const ratios = [];
  for (const name of readdirSync(folder).filter((file) => file.endsWith(".pdf")).sort()) {
    const file = path.join(folder, name);
    const ours = processMs(native, [file, name, "1", collections]);
    const theirs = processMs("pdftotext", ["-q", file, "/dev/null"]);
    const inProcess = JSON.parse(execFileSync(native, [file, name, String(runs), collections], { encoding: "utf8" })).ms;
    ratios.push(inProcess / theirs);
    const kibs = Math.round(readFileSync(file).length / 1024);
    console.log(
      `${name.padEnd(24)} ${String(kibs).padStart(4)} | ${theirs.toFixed(1).padStart(12)} | ${ours.toFixed(1).padStart(15)} ` +
        `${inProcess.toFixed(2).padStart(18)} | ${(inProcess / theirs).toFixed(3).padStart(5)}`,
    );
  }
  ratios.sort((a, b) => a - b);
  const middle = ratios.length >> 1;
  const median = ratios.length % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
  console.log(`median ratio (ours per conversion / pdftotext): ${median.toFixed(3)}`);
}

function natively(document) {
  const folder = mkdtempSync(path.join(tmpdir(), "converter-bench-"));
  try {
    const file = path.join(folder, "input");
    writeFileSync(file, document.bytes);
    const out = execFileSync(path.join(root, "build", "bench", "converter", "converter_native"), [file, document.name, String(runs)], { encoding: "utf8" });
    return JSON.parse(out);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const assets = path.join(dist, "assets");
const wasmFile = readdirSync(assets).find((name) => /^pagemill-.*\.wasm$/.test(name));
const workerFile = readdirSync(assets).find((name) => /^converter\.worker-.*\.js$/.test(name));
if (!wasmFile || !workerFile) throw new Error("web/dist holds no converter module: run ./scripts/setup first");
const wasm = readFileSync(path.join(assets, wasmFile));

const port = await freePort();
const server = await preview({ root: webRoot, logLevel: "silent", build: { outDir: dist }, preview: { host: "127.0.0.1", port, strictPort: true, open: false } });
const browser = await launchChromium();
const origin = `http://127.0.0.1:${port}`;
try {
  console.log(`module ${wasmFile}: ${wasm.length} bytes, gzip ${gzipSync(wasm).length}, brotli ${brotliCompressSync(wasm).length}`);
  console.log(`runs per document: ${runs}`);
  console.log("document        input KiB | worker first ms  warm ms  rss before KiB  peak KiB | native ms  peak KiB | warm ratio");
  for (const document of documents) {
    const browserRun = await inBrowser(browser, origin, `${origin}/assets/${workerFile}`, document);
    const native = natively(document);
    console.log(
      [
        document.name.padEnd(14),
        String(Math.round(document.bytes.length / 1024)).padStart(9),
        "|",
        browserRun.first.toFixed(1).padStart(15),
        browserRun.warm.toFixed(1).padStart(8),
        String(browserRun.before).padStart(15),
        String(browserRun.peak).padStart(9),
        "|",
        native.ms.toFixed(1).padStart(9),
        String(native.peak_kib).padStart(9),
        "|",
        (browserRun.warm / native.ms).toFixed(2).padStart(10),
      ].join(" "),
    );
  }
} finally {
  await browser.close();
  await server.close();
}
producersBesidePdftotext();
