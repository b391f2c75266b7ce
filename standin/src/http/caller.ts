import type { IncomingMessage } from "node:http";
import type { CorsPolicy } from "./cors";

/** Why a request is not served, as the status and detail of its error answer. */
export interface Refusal {
  status: number;
  detail: string;
}

const LOOPBACK_HOST = /^(127\.0\.0\.1|localhost|\[::1\])(:[0-9]{1,5})?$/i;

/** Whether a Host header names this machine's loopback interface, with or without a port. */
export function isLoopbackHost(host: string | undefined): boolean {
  return host !== undefined && LOOPBACK_HOST.test(host);
}

/**
 * Refuses a request addressed to a name other than loopback (a rebound DNS name) and one sent by a
 * page of a foreign origin. A request without Origin comes from no web page (curl, the shell's own
 * probe) and is served.
 */
export function refusalOf(req: IncomingMessage, cors: CorsPolicy): Refusal | null {
  if (!isLoopbackHost(req.headers.host)) return { status: 421, detail: "Host is not a loopback address" };
  const origin = req.headers.origin;
  if (origin !== undefined && !cors.allows(origin)) return { status: 403, detail: "Origin not allowed" };
  return null;
}
