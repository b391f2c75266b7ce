// @vitest-environment happy-dom
import { act } from "react";
import { createRoot } from "react-dom/client";
import { describe, expect, it } from "vitest";
import { namePieces, withVisibleControls } from "./bidiMarks";
import { DisplayName } from "./DisplayName";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

describe("names shown with their bidirectional controls", () => {
  it.each([
    ["a right-to-left override that turns an extension round", "报告\u202Egpj.exe", "报告[U+202E]gpj.exe"],
    ["an override closed by its pop", "a\u202Dbc\u202Cd.txt", "a[U+202D]bc[U+202C]d.txt"],
    ["embeddings", "\u202Ax\u202B", "[U+202A]x[U+202B]"],
    ["isolates", "\u2066a\u2067b\u2068c\u2069", "[U+2066]a[U+2067]b[U+2068]c[U+2069]"],
    ["direction marks", "a\u200Eb\u200Fc\u061Cd", "a[U+200E]b[U+200F]c[U+061C]d"],
    ["controls side by side", "\u202E\u202E", "[U+202E][U+202E]"],
    ["a name without controls", "周报 第一周.md", "周报 第一周.md"],
    ["a name written right to left", "تقرير.pdf", "تقرير.pdf"],
    ["a joiner, which reorders nothing", "👩\u200D💻.md", "👩\u200D💻.md"],
  ])("shows %s", (_what, name, shown) => {
    expect(withVisibleControls(name)).toBe(shown);
    const drawn = namePieces(name)
      .map((piece) => ("mark" in piece ? `[${piece.mark}]` : piece.text))
      .join("");
    expect(drawn).toBe(shown);
  });

  it("draws a name isolated, each control as a mark and none of them as itself", () => {
    const host = document.createElement("div");
    const root = createRoot(host);
    act(() => root.render(<DisplayName name={"报告\u202Egpj.exe"} withTooltip />));
    const shown = host.querySelector("bdi")!;
    expect(shown).not.toBeNull();
    expect(shown.textContent).toBe("报告U+202Egpj.exe");
    expect(shown.getAttribute("title")).toBe("报告[U+202E]gpj.exe");
    expect([...shown.querySelectorAll("[data-bidi-mark]")].map((mark) => mark.textContent)).toEqual(["U+202E"]);
    act(() => root.unmount());
  });
});
