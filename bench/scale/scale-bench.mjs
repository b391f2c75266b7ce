#!/usr/bin/env node
// How the pages cope with a year of data: each case in bench/scale/cases/ is measured at growing
// sizes in one run, and each size is set beside the smallest, with the goals it must keep:
//   content shown       within 2 × the smallest size's time + 1 s
//   elements in the DOM at most 3 × the smallest size's count
//   scroll p95 frame    within 2 × the smallest size's + one frame
//   key press to paint  within 2 × the smallest size's + one frame (p95)
//   JS heap             under the case's own bound, where it names one
//
// Run from the repository root after ./scripts/setup (web/dist and the stand-in built):
//   node bench/scale/scale-bench.mjs [--case NAME] [--sizes 100,10000]
// The built front end is served on a loopback port with /api/ forwarded to one stand-in
// server and loaded in Debian's Chromium; a case answers the routes it grows from the page
// itself (page.route), so the stand-in keeps its own small data.
import { readdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import { option } from "../lib/options.mjs";
import { frameRecorder } from "../lib/page-metrics.mjs";
import { serveBuiltPage } from "../lib/servers.mjs";
import { launchChromium } from "../lib/web.mjs";

const FRAME_MS = 1000 / 60;
const here = path.dirname(fileURLToPath(import.meta.url));

const only = option("case", "");
const sizesOption = option("sizes", "");
const caseFiles = readdirSync(path.join(here, "cases")).filter((name) => name.endsWith(".mjs")).sort();
const cases = [];
for (const file of caseFiles) {
  const module = await import(pathToFileURL(path.join(here, "cases", file)).href);
  for (const one of [module.default].flat()) if (!only || one.name === only) cases.push(one);
}
if (cases.length === 0) throw new Error(`no case named "${only}" in bench/scale/cases`);

const goals = {
  contentMs: (small) => 2 * small + 1000,
  elements: (small) => 3 * small,
  scrollP95: (small) => 2 * small + FRAME_MS,
  keyP95: (small) => 2 * small + FRAME_MS,
};

function verdicts(row, small, heapLimitMB) {
  const missed = [];
  for (const [figure, bound] of Object.entries(goals))
    if (row[figure] !== undefined && small[figure] !== undefined && row[figure] > bound(small[figure])) missed.push(figure);
  if (heapLimitMB !== undefined && row.heapMB !== undefined && row.heapMB > heapLimitMB) missed.push("heapMB");
  return missed.length ? `MISSED: ${missed.join(", ")}` : "goals met";
}

const { baseUrl, standin, close } = await serveBuiltPage();
const browser = await launchChromium();

/** A fresh page of 1280 × 900 that records its frames. */
async function openPage() {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.addInitScript(frameRecorder);
  return page;
}

try {
  for (const one of cases) {
    const sizes = sizesOption ? sizesOption.split(",").map(Number) : one.sizes;
    const rows = [];
    for (const size of sizes) rows.push({ size, ...(await one.measure({ browser, baseUrl, standin, size, openPage })) });
    const [small] = rows;
    console.log(`\n${one.name}${one.about ? ` (${one.about})` : ""}`);
    console.table(
      rows.map((row) => ({
        ...Object.fromEntries(Object.entries(row).map(([key, value]) => [key, typeof value === "number" ? Number(value.toFixed(1)) : value])),
        verdict: row === small ? "baseline" : verdicts(row, small, one.heapLimitMB),
      })),
    );
  }
} finally {
  await browser.close();
  await close();
}
