// @vitest-environment happy-dom
/// <reference types="node" />
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { expect, it } from "vitest";
import { releaseContainment } from "./releaseContainment";

const BLOCKS_STYLE = join(dirname(fileURLToPath(import.meta.url)), "../../shared/markdown/markdownBlocks.css");

it("a cloned answer's blocks lay out in full instead of shrinking to their placeholder size", () => {
  const style = document.createElement("style");
  style.textContent = readFileSync(BLOCKS_STYLE, "utf8");
  const card = document.createElement("div");
  card.innerHTML = '<div data-message-role="assistant"><div class="korvel-markdown korvel-markdown-blocks"><div><p>甲</p></div><div><pre><code>乙</code></pre></div></div></div>';
  document.head.append(style);
  document.body.append(card);
  const blocks = [...card.querySelectorAll(".korvel-markdown-blocks > *")];
  expect(blocks.map((block) => getComputedStyle(block).getPropertyValue("content-visibility"))).toEqual(["auto", "auto"]);

  releaseContainment(card);
  for (const element of [card, ...card.querySelectorAll("*")]) {
    const computed = getComputedStyle(element);
    expect(computed.getPropertyValue("content-visibility")).toBe("visible");
    expect(computed.getPropertyValue("contain-intrinsic-size")).toBe("none");
  }
});
