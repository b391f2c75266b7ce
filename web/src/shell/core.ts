// The page's only way to the shell: the global API object the shell injects
// before any page script runs. Outside the shell it is absent.

export interface ShellChannel<T = unknown> {
  readonly id: number;
  onmessage: (message: T) => void;
  toJSON(): string;
}

interface ShellCore {
  invoke<T>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  Channel: new <T>(onmessage?: (message: T) => void) => ShellChannel<T>;
}

interface ShellGlobal {
  core: ShellCore;
}

declare global {
  interface Window {
    __KORVEL__?: ShellGlobal;
    __KORVEL_IPC__?: unknown;
  }
}

function shellGlobal(): ShellGlobal {
  const api = window.__KORVEL__;
  if (!api) throw new Error("不在 Korvel 桌面应用中运行");
  return api;
}

/** True when the shell's bridge or global API object is on the window. */
export function hasShellBridge(): boolean {
  return typeof window !== "undefined" && (window.__KORVEL_IPC__ !== undefined || window.__KORVEL__ !== undefined);
}

/** Calls a shell command; a refusal rejects with the shell's text. */
export function invoke<T>(cmd: string, args?: Record<string, unknown>): Promise<T> {
  return shellGlobal().core.invoke<T>(cmd, args);
}

/** A channel the shell can send ordered messages to, passed inside a command's arguments. */
export function createChannel<T>(onmessage: (message: T) => void): ShellChannel<T> {
  const { Channel } = shellGlobal().core;
  return new Channel<T>(onmessage);
}

/** A platform command: "plugin:<plugin>|<command>". */
export function invokePlugin<T>(plugin: string, command: string, args?: Record<string, unknown>): Promise<T> {
  return invoke<T>(`plugin:${plugin}|${command}`, args);
}
