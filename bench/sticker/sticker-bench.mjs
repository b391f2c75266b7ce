#!/usr/bin/env node
// The sticker element: frame time while it peels (at each quality, beside the same frame loop
// with no sticker), and the splash page's time to its first frame with the sticker and without it
// (an empty module in its place), measured in one run.
//
// Run from the repository root, after `npm run build` in web/:
//   node bench/sticker/sticker-bench.mjs [--runs 10] [--frames 240]
// web/dist is served on a loopback port and loaded in Debian's Chromium (WebGL through its
// software renderer, as in the browser tests). "work" is the script time of one peel step (the
// progress set and the draw it queues); "frame" is the interval between animation frames.
import { option } from "../lib/options.mjs";
import { freePort } from "../lib/servers.mjs";
import { fromWeb, launchChromium, webRoot } from "../lib/web.mjs";

const { preview } = await fromWeb("vite/dist/node/index.js");

const runs = Number(option("runs", 10));
const frames = Number(option("frames", 240));

const SOURCE = {
  type: "text",
  text: "Korvel",
  fontFamily: "Arial Rounded MT Bold, Arial Black, sans-serif",
  fontWeight: 900,
  richText: {
    blocks: [
      {
        align: "center",
        lineHeight: 1.15,
        runs: [
          { text: "Ko", fontSize: 34, color: "#3B3934", fontWeight: 500 },
          { text: "rv", fontSize: 34, color: "#161513", fontWeight: 900 },
          { text: "el", fontSize: 34, color: "#c45a2c", fontWeight: 900 },
        ],
      },
    ],
  },
};

/** Runs `frames` animation frames in the page; with a sticker, each frame sets the next peel progress. */
async function peelFrames(page, quality) {
  return page.evaluate(
    async ({ quality, frames, source }) => {
      const sticker = document.getElementById("s");
      if (quality) {
        await import("/vendor/korvel-sticker.js");
        await customElements.whenDefined("korvel-sticker");
        await sticker.setSource(source);
        sticker.setSettings({ quality, wind: 0 });
      }
      const path = { origin: { x: 0.08, y: 0.92 }, target: { x: 0.92, y: 0.18 } };
      const work = [];
      const gaps = [];
      let last = 0;
      await new Promise((resolve) => {
        let n = 0;
        const frame = async (now) => {
          if (last) gaps.push(now - last);
          last = now;
          const started = performance.now();
          if (quality) {
            sticker.setPeelProgress(0.5 - 0.5 * Math.cos((n / 60) * Math.PI), path);
            await Promise.resolve();
          }
          work.push(performance.now() - started);
          if (++n < frames) requestAnimationFrame(frame);
          else resolve();
        };
        requestAnimationFrame(frame);
      });
      return { work, gaps };
    },
    { quality, frames, source: SOURCE },
  );
}

/** Page times of a fresh load of the splash page: its first frame and its load event. */
async function splashPaint(browser, url, withSticker) {
  const context = await browser.newContext();
  // Without the sticker: the module loads but defines nothing, so the wordmark stays.
  if (!withSticker) {
    await context.route("**/vendor/korvel-sticker.js", (route) => route.fulfill({ contentType: "text/javascript", body: "" }));
  }
  // The page's first frame: the second animation frame after the document starts, by which
  // the first one has been drawn (the paint timing entries are not given for a page that
  // fades in without painting again).
  await context.addInitScript(() => {
    requestAnimationFrame(() => requestAnimationFrame(() => (window.__firstFrameMs = performance.now())));
  });
  const page = await context.newPage();
  await page.goto(url);
  const times = await page
    .waitForFunction(() => {
      const load = performance.getEntriesByType("navigation")[0]?.loadEventEnd;
      return window.__firstFrameMs && load && { frame: window.__firstFrameMs, load };
    }, null, { polling: 50 })
    .then((handle) => handle.jsonValue());
  await context.close();
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const p95 = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.95)];
const ms = (value) => `${value.toFixed(2)} ms`;

const port = await freePort();
const server = await preview({ root: webRoot, logLevel: "silent", build: { outDir: "dist" }, preview: { host: "127.0.0.1", port, strictPort: true } });
const browser = await launchChromium();
const origin = `http://127.0.0.1:${port}`;

try {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await page.route("**/bench-host.html", (route) =>
    route.fulfill({ contentType: "text/html", body: '<!doctype html><body style="margin:0"><korvel-sticker id="s"></korvel-sticker></body>' }),
  );
  console.log(`peeling: ${frames} frames, 480 x 300 element`);
  const baseline = await (async () => {
    await page.goto(`${origin}/bench-host.html`);
    return peelFrames(page, null);
  })();
  const baseGap = median(baseline.gaps);
  console.log(`  no sticker  frame median ${ms(baseGap)} p95 ${ms(p95(baseline.gaps))}`);
  for (const quality of ["low", "medium", "high"]) {
    await page.goto(`${origin}/bench-host.html`);
    const { work, gaps } = await peelFrames(page, quality);
    console.log(
      `  ${quality.padEnd(10)}  frame median ${ms(median(gaps))} p95 ${ms(p95(gaps))} (${(median(gaps) / baseGap).toFixed(3)}x)` +
        `  work median ${ms(median(work))} p95 ${ms(p95(work))}`,
    );
  }
  await page.close();

  const paints = { with: [], without: [] };
  // Interleaved, so that both variants see the same machine load.
  for (let run = 0; run < runs; run++) {
    paints.with.push(await splashPaint(browser, `${origin}/splash.html`, true));
    paints.without.push(await splashPaint(browser, `${origin}/splash.html`, false));
  }
  const baseFrame = median(paints.without.map((p) => p.frame));
  const baseLoad = median(paints.without.map((p) => p.load));
  console.log(`splash: ${runs} loads each, fresh context`);
  for (const [name, list] of Object.entries(paints)) {
    const frame = median(list.map((p) => p.frame));
    const load = median(list.map((p) => p.load));
    console.log(
      `  ${`${name} sticker`.padEnd(15)} first frame median ${ms(frame)} (${(frame / baseFrame).toFixed(3)}x)` +
        `  load event median ${ms(load)} (${(load / baseLoad).toFixed(3)}x)`,
    );
  }
} finally {
  await browser.close();
  await server.close();
}
