// A stand-in for the desktop shell's injected API, for pages opened in the test browser.
import type { Page } from "@playwright/test";

export interface FakeShellOptions {
  /** What get_api_port answers. */
  port: number;
  /** Hold the port back until releasePort() is called. */
  holdPort?: boolean;
  /** Commands that are refused. */
  refuse?: string[];
  /** What the folder dialog answers. */
  dialogAnswer?: unknown;
}

export interface ShellCall {
  cmd: string;
  args: Record<string, unknown> | undefined;
  /** Date.now() of the page when the call was made (the fake clock's, when installed). */
  at: number;
}

declare global {
  interface Window {
    __shellCalls: ShellCall[];
    __releasePort?: () => void;
    __settledFetches: string[];
  }
}

function fakeShellScript(options: FakeShellOptions): void {
  const calls: ShellCall[] = [];
  window.__shellCalls = calls;
  let nextChannelId = 1;

  class Channel<T> {
    readonly id = nextChannelId++;
    constructor(public onmessage: (message: T) => void = () => {}) {}
    toJSON(): string {
      return `__CHANNEL__:${this.id}`;
    }
  }

  const answers: Record<string, () => unknown> = {
    get_api_port: () =>
      options.holdPort ? new Promise((resolve) => (window.__releasePort = () => resolve(options.port))) : options.port,
    "plugin:dialog|open": () => options.dialogAnswer ?? null,
  };

  const invoke = (cmd: string, args?: Record<string, unknown>): Promise<unknown> => {
    calls.push({ cmd, args: args === undefined ? undefined : JSON.parse(JSON.stringify(args)), at: Date.now() });
    if (options.refuse?.includes(cmd)) return Promise.reject(new Error(`${cmd} refused`));
    return Promise.resolve(answers[cmd]?.() ?? null);
  };

  // Notes each finished request before the page's own handlers see it, so that a test can
  // wait until the page has reacted (timers set on a paused clock included).
  const settled: string[] = [];
  window.__settledFetches = settled;
  const pageFetch = window.fetch.bind(window);
  window.fetch = (input, init) => {
    const request = pageFetch(input, init);
    const url = input instanceof Request ? input.url : String(input);
    request.then(
      () => settled.push(url),
      () => settled.push(url),
    );
    return request;
  };

  Object.assign(window, {
    __KORVEL_IPC__: {},
    __KORVEL__: { core: { invoke, Channel } },
  });
}

/** Makes every page of `page` look as if it ran inside the shell. */
export async function installFakeShell(page: Page, options: FakeShellOptions): Promise<void> {
  await page.addInitScript(fakeShellScript, options);
}

/** How many requests whose address contains `part` have finished (and been handled by the page). */
export function settledFetches(page: Page, part: string): Promise<number> {
  return page.evaluate((match) => window.__settledFetches.filter((url) => url.includes(match)).length, part);
}

export function shellCalls(page: Page, cmd?: string): Promise<ShellCall[]> {
  return page.evaluate((only) => window.__shellCalls.filter((call) => only === undefined || call.cmd === only), cmd);
}
