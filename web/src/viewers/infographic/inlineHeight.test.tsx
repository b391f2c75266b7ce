// @vitest-environment happy-dom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useInlineHeight } from "./inlineHeight";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const MAX = 480;
let report: (value: number) => void = () => {};

function Frame({ viewKey, streaming }: { viewKey: string; streaming: boolean }) {
  const height = useInlineHeight(viewKey, streaming, MAX);
  report = height.report;
  return <>{height.height}</>;
}

let root: Root;
let host: HTMLElement;
let keys = 0;
const shown = () => Number(host.textContent);
const show = (viewKey: string, streaming = false) => act(() => root.render(<Frame viewKey={viewKey} streaming={streaming} />));
const send = (value: number) => act(() => report(value));
const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers();
  host = document.createElement("div");
  root = createRoot(host);
});
afterEach(() => {
  act(() => root.unmount());
  vi.useRealTimers();
});

describe("the inline infographic's height", () => {
  it.each<[string, number, number]>([
    ["a change below 8 px is not shown", 405, 400],
    ["a change of 8 px is", 392, 392],
    ["a height above the maximum shows the maximum", 900, MAX],
    ["a height below 120 px shows 120 px", 40, 120],
  ])("%s (%f → %i), after the 140 ms quiet period", (_, value, expected) => {
    show(`infographic:/case-${++keys}`);
    expect(shown()).toBe(400);
    send(value);
    advance(139);
    expect(shown()).toBe(400);
    advance(1);
    expect(shown()).toBe(expected);
  });

  it("waits for the last of quick reports, and a view shown again starts at the settled height", () => {
    const key = `infographic:/case-${++keys}`;
    show(key);
    send(300);
    advance(100);
    send(250);
    advance(100);
    expect(shown()).toBe(400);
    advance(40);
    expect(shown()).toBe(250);
    act(() => root.unmount());
    root = createRoot(host);
    show(key);
    expect(shown()).toBe(250);
  });

  it("while streaming holds the largest report and shows it once streaming ends", () => {
    const key = `infographic:/case-${++keys}`;
    show(key, true);
    for (const value of [300, 304, 320]) send(value);
    advance(1_000);
    expect(shown()).toBe(400);
    show(key, false);
    expect(shown()).toBe(320);
  });
});
