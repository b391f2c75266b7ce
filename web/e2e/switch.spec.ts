// The shared on/off switch, driven in the component harness: where its knob rests, keys, disabled.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import type { HarnessSwitchProps } from "./harnessApi";

async function renderSwitch(page: Page, harnessUrl: string, props: HarnessSwitchProps, theme: "light" | "dark" = "light") {
  await page.goto(harnessUrl);
  await page.evaluate(
    ({ p, t }) => {
      window.harness.setThemeMode(t);
      window.harness.renderSwitch(p);
    },
    { p: props, t: theme },
  );
  // The harness renders on a later task: a key pressed before that finds nothing to focus.
  await expect(control(page)).toBeVisible();
}

const control = (page: Page) => page.getByRole("switch", { name: "自动保存" });

/** Where the knob is drawn: inside the track in its left or right half, or (partly) outside it. */
async function knobPlace(page: Page): Promise<"left" | "right" | "outside"> {
  const track = await control(page).boundingBox();
  const knob = await control(page).locator("span").boundingBox();
  if (!track || !knob) return "outside";
  const inside =
    knob.x >= track.x && knob.y >= track.y && knob.x + knob.width <= track.x + track.width && knob.y + knob.height <= track.y + track.height;
  if (!inside) return "outside";
  return knob.x + knob.width / 2 < track.x + track.width / 2 ? "left" : "right";
}

for (const theme of ["light", "dark"] as const) {
  for (const [checked, place] of [
    [false, "left"],
    [true, "right"],
  ] as const) {
    test(`${theme} theme: ${checked ? "on" : "off"} draws the knob inside the track, at the ${place}`, async ({ page, harnessUrl }) => {
      await renderSwitch(page, harnessUrl, { checked }, theme);
      await expect(page.locator("html")).toHaveAttribute("data-theme", theme);
      await expect(control(page)).toHaveAttribute("aria-checked", String(checked));
      await expect.poll(() => knobPlace(page)).toBe(place);
    });
  }
}

test("Space turns it on and Enter off again, the knob following; the focus ring shows", async ({ page, harnessUrl }) => {
  await renderSwitch(page, harnessUrl, { checked: false });
  await page.keyboard.press("Tab");
  await expect(control(page)).toBeFocused();
  await expect(control(page)).not.toHaveCSS("box-shadow", "none");

  await page.keyboard.press("Space");
  await expect(control(page)).toHaveAttribute("aria-checked", "true");
  await expect.poll(() => knobPlace(page)).toBe("right");
  await page.keyboard.press("Enter");
  await expect(control(page)).toHaveAttribute("aria-checked", "false");
  await expect.poll(() => knobPlace(page)).toBe("left");
  expect(await page.evaluate(() => window.harness.switchChanges)).toEqual([true, false]);
});

test("a disabled switch keeps its state; a busy one shows a spinner and says so", async ({ page, harnessUrl }) => {
  await renderSwitch(page, harnessUrl, { checked: true, disabled: true, busy: true });
  await expect(control(page)).toBeDisabled();
  await expect(control(page)).toHaveAttribute("aria-busy", "true");
  await expect(page.locator(".animate-spin")).toBeVisible();
  await control(page).click({ force: true });
  await expect(control(page)).toHaveAttribute("aria-checked", "true");
  expect(await page.evaluate(() => window.harness.switchChanges)).toEqual([]);
});
