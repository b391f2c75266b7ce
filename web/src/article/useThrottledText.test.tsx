// @vitest-environment happy-dom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useThrottledText } from "./useThrottledText";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function Shown({ source }: { source: string }) {
  return <>{useThrottledText(source)}</>;
}

let root: Root;
let host: HTMLElement;
const show = (source: string) => act(() => root.render(<Shown source={source} />));
const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(1_000_000);
  host = document.createElement("div");
  root = createRoot(host);
});
afterEach(() => {
  act(() => root.unmount());
  vi.useRealTimers();
});

describe("useThrottledText", () => {
  it("shows a change at once after a quiet interval, and the newest of quick changes when the interval is up", () => {
    show("a");
    expect(host.textContent).toBe("a");
    advance(100);
    show("ab");
    expect(host.textContent).toBe("ab");
    advance(30);
    show("abc");
    advance(20);
    show("abcd");
    expect(host.textContent).toBe("ab");
    advance(29);
    expect(host.textContent).toBe("ab");
    advance(1);
    expect(host.textContent).toBe("abcd");
  });

  it("always ends on the last text", () => {
    show("");
    for (const text of ["x", "xy", "xyz"]) {
      advance(10);
      show(text);
    }
    advance(80);
    expect(host.textContent).toBe("xyz");
  });
});
