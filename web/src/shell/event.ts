import { createChannel, invokePlugin } from "./core";

export interface ShellEvent<T> {
  event: string;
  id: number;
  payload: T;
}

export type Unlisten = () => Promise<void>;

/**
 * Listens for a shell event; `target` is a window label ("*" for any window).
 * The returned function stops listening.
 */
export async function listen<T>(
  event: string,
  handler: (event: ShellEvent<T>) => void,
  target = "*",
): Promise<Unlisten> {
  const channel = createChannel<ShellEvent<T>>(handler);
  const eventId = await invokePlugin<number>("event", "listen", { event, target, handler: channel });
  return () => invokePlugin<void>("event", "unlisten", { event, eventId });
}

export function emit(event: string, payload?: unknown): Promise<void> {
  return invokePlugin<void>("event", "emit", { event, payload });
}

/** Shell event names. */
export const ShellEvents = {
  resized: "korvel://resize",
  windowCreated: "korvel://created",
  windowError: "korvel://error",
  windowDestroyed: "korvel://destroyed",
} as const;
