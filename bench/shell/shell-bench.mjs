#!/usr/bin/env node
// Long work timed in the real shell (WebKitGTK under Xvfb), the engine users run: each case in
// bench/shell/cases/ is measured at growing sizes, each size set beside the smallest, with the
// case's goals. The test build of the shell runs the case's page script (KORVEL_TEST_PAGE_SCRIPT),
// which reports its figures through the stand-in's request log; the runner adds the web
// process's memory (PSS) at the end of each run.
//
// Run from the repository root after ./scripts/setup (the shell's test build and the stand-in):
//   node bench/shell/shell-bench.mjs [--case NAME] [--sizes 100,10000] [--display :NN]
// (--display: an X display with a window manager already running, else a private Xvfb is started)
// Beside it, bench/scale/scale-bench.mjs times the same kinds of work in Chromium.
import { readdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import { startDisplay } from "../../tests/integration/lib/display.mjs";
import { option } from "../lib/options.mjs";
import { openSession } from "./session.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const only = option("case", "");
const sizesOption = option("sizes", "");

const cases = [];
for (const file of readdirSync(path.join(here, "cases")).filter((name) => name.endsWith(".mjs")).sort()) {
  const module = await import(pathToFileURL(path.join(here, "cases", file)).href);
  for (const one of [module.default].flat()) if (!only || one.name === only) cases.push(one);
}
if (cases.length === 0) throw new Error(`no case named "${only}" in bench/shell/cases`);

const rounded = (row) =>
  Object.fromEntries(Object.entries(row).map(([key, value]) => [key, typeof value === "number" ? Number(value.toFixed(1)) : value]));

const displayName = option("display", "");
const display = displayName
  ? { display: displayName, env: { ...process.env, DISPLAY: displayName }, stop: async () => {} }
  : await startDisplay();
try {
  for (const one of cases) {
    const sizes = sizesOption ? sizesOption.split(",").map(Number) : one.sizes;
    const rows = [];
    for (const size of sizes) {
      const session = await openSession(display, one.page(size));
      try {
        const figures = await one.drive(session, size);
        rows.push({ size, ...figures, webMiB: session.webProcessMiB() });
      } catch (error) {
        console.error(session.output());
        throw error;
      } finally {
        await session.close();
      }
    }
    const [small] = rows;
    console.log(`\n${one.name} (${one.about})\ngoals: ${one.goals}`);
    console.table(rows.map((row) => ({ ...rounded(row), verdict: row === small ? "baseline" : one.verdict(row, small) })));
  }
} finally {
  await display.stop();
}
