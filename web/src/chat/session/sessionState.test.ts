import { describe, expect, it } from "vitest";
import { earlierOffer } from "./sessionState";

describe("earlierOffer", () => {
  it.each([
    [30, 12, 30, { count: 12, fetch: false }],
    [30, 24, 30, { count: 6, fetch: false }],
    [30, 30, 40, { count: 10, fetch: true }],
    [30, 36, 90, { count: 24, fetch: true }],
    [10, 12, 10, null],
  ])("%i loaded, window %i, total %i", (loaded, window, total, offer) => {
    expect(earlierOffer(loaded, window, total)).toEqual(offer);
  });
});
