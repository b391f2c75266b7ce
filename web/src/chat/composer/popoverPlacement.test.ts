import { describe, expect, it } from "vitest";
import { placePopover, type Placement } from "./popoverPlacement";

const viewport = { width: 1000, height: 800 };

describe("placePopover", () => {
  it.each<[string, { left: number; top: number }, number, number | undefined, Placement]>([
    ["above the anchor", { left: 100, top: 600 }, 288, undefined, { left: 100, bottom: 204, maxHeight: 360 }],
    ["kept 8 px inside on the right", { left: 900, top: 600 }, 360, undefined, { left: 632, bottom: 204, maxHeight: 360 }],
    ["kept 8 px inside on the left", { left: -20, top: 600 }, 288, undefined, { left: 8, bottom: 204, maxHeight: 360 }],
    ["at least 120 high near the top", { left: 0, top: 50 }, 288, undefined, { left: 8, bottom: 754, maxHeight: 120 }],
    ["the anchor's top minus 16", { left: 10, top: 216 }, 288, undefined, { left: 10, bottom: 588, maxHeight: 200 }],
    ["lists cap at 288", { left: 10, top: 700 }, 320, 288, { left: 10, bottom: 104, maxHeight: 288 }],
    ["bottom at least 8", { left: 10, top: 900 }, 288, undefined, { left: 10, bottom: 8, maxHeight: 360 }],
  ])("%s", (_, anchor, width, cap, expected) => {
    expect(placePopover(anchor, width, viewport, cap)).toEqual(expected);
  });
});
