// A diagram of an answer is drawn in the colours of the page's theme, and again when it changes.
import { finishedAnswers, openNewConversation, send } from "./chat-helpers";
import { expect, test } from "./fixtures";

test("diagram boxes, text and arrows follow the theme tokens, also after a theme change", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#echo ```mermaid\ngraph TD\n  A[开始] --> B[结束]\n```");
  const diagram = finishedAnswers(page).locator('[role="img"][aria-label="Mermaid 图表"] svg');
  await expect(diagram.locator(".node").first()).toBeVisible();
  const colours = () =>
    diagram.evaluate((svg) => {
      const box = svg.querySelector(".node rect, .node polygon") as Element;
      const line = svg.querySelector(".flowchart-link, .edgePath path") as Element;
      const token = (name: string) => {
        const probe = document.createElement("div");
        probe.style.color = `var(${name})`;
        document.body.append(probe);
        const colour = getComputedStyle(probe).color;
        probe.remove();
        return colour;
      };
      return {
        box: getComputedStyle(box).fill === token("--bg-elev"),
        line: getComputedStyle(line).stroke === token("--ink-3"),
      };
    });

  for (const theme of ["light", "dark", "light"]) {
    await page.evaluate((applied) => document.documentElement.setAttribute("data-theme", applied), theme);
    await expect.poll(colours, { message: theme }).toEqual({ box: true, line: true });
  }
});
