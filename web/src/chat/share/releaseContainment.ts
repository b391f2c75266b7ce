// The card is measured and drawn off the screen. Blocks of the page that skip their layout
// while out of view (`content-visibility: auto`) would shrink there to their placeholder
// size (`contain-intrinsic-size`), and most of a long answer would be missing from the picture.

/** Makes every element of `root` lay out and paint in full, wherever it lies. */
export function releaseContainment(root: HTMLElement): void {
  for (const element of [root, ...root.querySelectorAll<HTMLElement>("*")]) {
    element.style.setProperty("content-visibility", "visible");
    element.style.setProperty("contain-intrinsic-size", "none");
  }
}
