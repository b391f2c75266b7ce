// What a test file sets up around its tests.
import { before, after, afterEach } from "node:test";

import { startDisplay } from "./display.mjs";
import { windowsGone } from "./x11.mjs";

// A display for the tests of this file: started before the first, stopped after the
// last. With `clearBetweenTests`, each test waits until the shell's windows are gone,
// so the next starts on a clear screen. Its `env` is there once the tests run.
export function useDisplay({ clearBetweenTests = false } = {}) {
  const display = {};
  before(async () => {
    Object.assign(display, await startDisplay());
  });
  if (clearBetweenTests) afterEach(() => windowsGone(display.env));
  after(() => display.stop());
  return display;
}
