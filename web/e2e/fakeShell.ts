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
  /** What the save dialog answers (null: cancelled). */
  saveAnswer?: string | null;
  /** How the updater answers. */
  updater?: FakeUpdater;
  /** How a new web-view window answers: its created event (default), its error event, or neither. */
  newWindow?: "created" | "error" | "silent";
}

/** The updater's answers: checks in turn (the last one repeats), then the download's events. */
export interface FakeUpdater {
  /** A record, null for "no newer release", or { fail } for a rejected check. */
  checks: Array<Record<string, unknown> | null | { fail: string }>;
  /** Channel messages sent by download_and_install, in order. */
  events?: Array<Record<string, unknown>>;
  /** The installation's failure text, if it fails. */
  installError?: string;
  /** Keep the installation running until window.__finishInstall() is called. */
  holdInstall?: boolean;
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
    __finishInstall?: () => void;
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

  const answers: Record<string, (args?: Record<string, unknown>) => unknown> = {
    get_api_port: () =>
      options.holdPort ? new Promise((resolve) => (window.__releasePort = () => resolve(options.port))) : options.port,
    "plugin:dialog|open": () => options.dialogAnswer ?? null,
    "plugin:dialog|save": () => options.saveAnswer ?? null,
  };

  // Window events go to the channels of listen, by event name and window label ("*" for any).
  const listeners: Array<{ id: number; event: string; target: string; handler: Channel<unknown> }> = [];
  const emit = (event: string, payload: unknown, label: string) => {
    for (const listener of listeners.filter((l) => l.event === event && (l.target === "*" || l.target === label))) {
      listener.handler.onmessage({ event, id: listener.id, payload });
    }
  };
  const windows = ["main"];
  answers["plugin:event|listen"] = (args) => {
    const id = listeners.length + 1;
    listeners.push({ id, event: String(args?.event), target: String(args?.target ?? "*"), handler: args?.handler as Channel<unknown> });
    return id;
  };
  answers["plugin:event|unlisten"] = (args) => {
    const index = listeners.findIndex((l) => l.id === args?.eventId);
    if (index >= 0) listeners.splice(index, 1);
    return null;
  };
  answers["plugin:window|get_all_windows"] = () => [...windows];
  answers["plugin:webview|create_webview_window"] = (args) => {
    const label = String((args?.options as { label?: unknown } | undefined)?.label);
    if (options.newWindow === "error") {
      emit("korvel://error", "the window could not be made", label);
      return Promise.reject(new Error("the window could not be made"));
    }
    windows.push(label);
    if (options.newWindow !== "silent") emit("korvel://created", null, label);
    return null;
  };

  const updater = options.updater;
  if (updater) {
    let checkCount = 0;
    answers["plugin:updater|check"] = () => {
      const answer = updater.checks[Math.min(checkCount++, updater.checks.length - 1)] ?? null;
      return answer && "fail" in answer ? Promise.reject(answer.fail) : answer;
    };
    answers["plugin:updater|download_and_install"] = (args?: Record<string, unknown>) => {
      const channel = args?.onEvent as Channel<unknown> | undefined;
      for (const event of updater.events ?? []) channel?.onmessage(event);
      if (updater.installError) return Promise.reject(updater.installError);
      if (!updater.holdInstall) return undefined;
      return new Promise<void>((resolve) => (window.__finishInstall = resolve));
    };
  }

  const invoke = (cmd: string, args?: Record<string, unknown>): Promise<unknown> => {
    calls.push({ cmd, args: args === undefined ? undefined : JSON.parse(JSON.stringify(args)), at: Date.now() });
    if (options.refuse?.includes(cmd)) return Promise.reject(new Error(`${cmd} refused`));
    return Promise.resolve(answers[cmd]?.(args) ?? null);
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
