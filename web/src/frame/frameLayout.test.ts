import { describe, expect, it } from "vitest";
import { computeColumns, type LayoutInput } from "./frameLayout";

const base: LayoutInput = {
  layoutWidth: 1280,
  sidebarWidth: 240,
  sidebarHidden: false,
  underlyingView: "chat",
  filePanelOpen: true,
  filePanelWidth: 480,
};

describe("computeColumns", () => {
  it.each<[string, Partial<LayoutInput>, Partial<ReturnType<typeof computeColumns>>]>([
    ["file panel open at 1280", {}, { content: 1036, right: 484, main: 552, controlsOffset: 484 }],
    ["file panel closed", { filePanelOpen: false }, { right: 0, main: 1036, controlsOffset: 0 }],
    ["article writing", { underlyingView: "wechat" }, { main: 480, right: 556, controlsOffset: 0 }],
    ["900 px with the panel stored at 900", { layoutWidth: 900, filePanelWidth: 900 }, { content: 656, right: 656, main: 0 }],
    ["hidden sidebar", { sidebarHidden: true, filePanelOpen: false }, { sidebar: 0, resizer: 0, content: 1280, main: 1280 }],
    ["a window narrower than the sidebar", { layoutWidth: 100 }, { content: 0, right: 0, main: 0 }],
    ["article writing in a narrow window", { layoutWidth: 600, underlyingView: "wechat" }, { main: 480, right: 0 }],
  ])("%s", (_name, input, expected) => {
    expect(computeColumns({ ...base, ...input })).toMatchObject(expected);
  });
});
