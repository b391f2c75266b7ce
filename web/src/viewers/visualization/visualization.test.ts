import { describe, expect, it } from "vitest";
import { documentPolicy, scriptOriginsOf, VISUALIZATION_SCRIPT_ORIGINS } from "./documentPolicy";
import { fitFrame, reportedSize } from "./frameScale";
import { BRIDGE_ID, injectVisualization, THEME_STYLE_ID } from "./injectDocument";
import { settled, withReport, type HeightState } from "./stableHeight";
import { frameMessageOf, SIZE_MESSAGE } from "./visualizationMessages";
import { visualizationVariables } from "./visualizationTheme";

describe("frame scaling", () => {
  it.each([
    [585, { width: 1170, height: 1220 }, { scale: 0.5, width: 585, height: 610 }],
    [1400, { width: 1170, height: 400 }, { scale: 1, width: 1170, height: 400 }],
    [800, { width: 1600, height: 500 }, { scale: 0.5, width: 800, height: 250 }],
  ])("in %i px: %o", (container, frame, fit) => {
    expect(fitFrame(container, frame)).toEqual(fit);
  });

  it("keeps the width of a report without one and a height of at least 1", () => {
    expect(reportedSize({ width: 1170, height: 610 }, { width: 0, height: 0 })).toEqual({ width: 1170, height: 1 });
  });
});

describe("stable height", () => {
  const start: HeightState = { shown: 610, held: null };

  it("holds the largest report while streaming and shows it once settled", () => {
    const held = [400, 404, 420].reduce((state, value) => withReport(state, value, true), start);
    expect(held.shown).toBe(610);
    const { state, cache } = settled(held);
    expect(state.shown).toBe(420);
    expect(cache).toBe(420);
  });

  it.each([
    [615, 610],
    [618, 618],
    [602.2, 610],
    [601.5, 602],
  ])("a settled report of %f shows %i (changes below 8 px are cached, not shown)", (report, shown) => {
    expect(settled(withReport(start, report, false)).state.shown).toBe(shown);
  });

  it("ignores reports that are not finite and holds at least 1", () => {
    expect(withReport(start, Number.NaN, false)).toBe(start);
    expect(withReport(start, -5, false).held).toBe(1);
  });
});

describe("frame messages", () => {
  it.each([
    [{ type: SIZE_MESSAGE, width: 1170, height: 900 }, { type: "size", width: 1170, height: 900 }],
    [{ type: SIZE_MESSAGE, width: "1170", height: 900 }, null],
    [{ type: SIZE_MESSAGE, width: Number.POSITIVE_INFINITY, height: 900 }, null],
    [{ type: "korvel:inline-visualization-pointer", inside: false }, { type: "pointer", inside: false }],
    ["korvel:inline-visualization-size", null],
  ])("%o", (data, message) => {
    expect(frameMessageOf(data)).toEqual(message);
  });
});

describe("streamed document injection", () => {
  const count = (text: string, part: string) => text.split(part).length - 1;

  it("puts the policy first in the head, the theme before its end and the bridge before the body's end, once each", () => {
    const html = `<html><head><script>early()</script><style id="${THEME_STYLE_ID}">old</style></HEAD><body><p>x</p><script id="${BRIDGE_ID}">old()</script></body></html>`;
    const out = injectVisualization(html, "dark", {});
    expect(count(out, `id="${THEME_STYLE_ID}"`)).toBe(1);
    expect(count(out, `id="${BRIDGE_ID}"`)).toBe(1);
    expect(out).not.toContain("old()");
    expect(out.indexOf("Content-Security-Policy")).toBeLessThan(out.indexOf("early()"));
    expect(out.indexOf(THEME_STYLE_ID)).toBeLessThan(out.indexOf("</HEAD>"));
    expect(out.indexOf("<p>x</p>")).toBeLessThan(out.indexOf(BRIDGE_ID));
    expect(out.indexOf(BRIDGE_ID)).toBeLessThan(out.indexOf("</body>"));
    expect(out).toContain("color-scheme: dark");
  });

  it("removes a copy of its own elements however the document writes them, and nothing else", () => {
    const html = `<HEAD><Style ID='${THEME_STYLE_ID}' media=x>a</STYLE ><style>keep</style><script id=${BRIDGE_ID}>b</script><script id="other">c</script><script id="${BRIDGE_ID}">never closed`;
    const out = injectVisualization(html, "light", {});
    for (const kept of ["<style>keep</style>", '<script id="other">c</script>', `<script id="${BRIDGE_ID}">never closed`]) expect(out).toContain(kept);
    expect(out).not.toContain(">a<");
    expect(out).not.toContain(">b<");
  });

  it.each([
    ["unclosed script tags", "<script ".repeat(40_000)],
    ["unclosed head tags", "<head ".repeat(40_000)],
    ["script tags left open to one end", `${"<script ".repeat(40_000)}>`],
    ["copies of the bridge never closed", `<script id="${BRIDGE_ID}">`.repeat(10_000)],
  ])("reads a document of %s in one pass", (_case, html) => {
    // With patterns tried from every "<", each of these took 4 to 18 s.
    const out = injectVisualization(html, "light", {});
    expect(out.length).toBeGreaterThan(html.length);
  });

  it("puts everything at the start and the bridge at the end of a document without head and body", () => {
    const out = injectVisualization("<p>bare</p>", "light", {});
    expect(out.startsWith("<meta http-equiv=\"Content-Security-Policy\"")).toBe(true);
    expect(out.indexOf("<p>bare</p>")).toBeLessThan(out.indexOf(BRIDGE_ID));
    expect(out.endsWith("</script>")).toBe(true);
  });

  it("admits inline scripts and the configured script origins only, and no connections", () => {
    const policy = documentPolicy(["https://cdn.example"]);
    expect(policy).toContain("script-src 'unsafe-inline' https://cdn.example;");
    expect(policy).toContain("connect-src 'none'");
    expect(policy.startsWith("default-src 'none'")).toBe(true);
    expect(documentPolicy().split("script-src")[1]?.split(";")[0]?.trim().split(" ")).toHaveLength(5);
  });

  it("takes the page's ink, border and accent where it has them", () => {
    expect(visualizationVariables("light", { ink: "#111", accent: "" })).toMatchObject({ "--foreground": "#111", "--accent": "#c45f3f", "--border": "#ded8ce" });
    expect(visualizationVariables("dark", {})["--background"]).toBe("#151310");
  });
});

describe("script origins of the setting", () => {
  it.each<[string | undefined, readonly string[]]>([
    [undefined, VISUALIZATION_SCRIPT_ORIGINS],
    ["", VISUALIZATION_SCRIPT_ORIGINS],
    ["https://cdn.example.com, https://charts.example.org:8443", ["https://cdn.example.com", "https://charts.example.org:8443"]],
    ["http://plain.example.com https://ok.example.com", ["https://ok.example.com"]],
    // Text that would add to or end the policy is dropped.
    ["https://a.example.com connect-src *", ["https://a.example.com"]],
    ["https://a.example.com;connect-src *", VISUALIZATION_SCRIPT_ORIGINS],
    ["'unsafe-eval' *", VISUALIZATION_SCRIPT_ORIGINS],
    ["https://x.example.com/path", VISUALIZATION_SCRIPT_ORIGINS],
  ])("%j gives %j", (text, origins) => {
    expect(scriptOriginsOf(text)).toEqual(origins);
  });

  it("names exactly the chosen origins in the policy", () => {
    const policy = documentPolicy(scriptOriginsOf("https://cdn.example.com connect-src *"));
    expect(policy).toContain("script-src 'unsafe-inline' https://cdn.example.com;");
    expect(policy).toContain("connect-src 'none'");
    expect(policy).not.toContain("connect-src *");
  });
});
