import type { IncomingMessage, ServerResponse } from "node:http";

/** The shell's own origin: the only one trusted unless the environment names more. */
export const SHELL_ORIGIN = "korvel://localhost";

const ALLOWED_METHODS = "GET, POST, PUT, PATCH, DELETE, HEAD, OPTIONS";
const DEFAULT_ALLOWED_HEADERS = "Content-Type, Accept, Cache-Control, Pragma";
const PREFLIGHT_MAX_AGE_S = "600";

export class CorsPolicy {
  private readonly allowed: Set<string>;

  constructor(extraOrigins: readonly string[]) {
    this.allowed = new Set([SHELL_ORIGIN, ...extraOrigins]);
  }

  allows(origin: string): boolean {
    return this.allowed.has(origin);
  }

  /** Marks the answer as depending on Origin and echoes an allowed origin. Returns whether it was allowed. */
  apply(req: IncomingMessage, res: ServerResponse): boolean {
    res.setHeader("Vary", "Origin");
    const origin = req.headers.origin;
    if (origin === undefined || !this.allows(origin)) return false;
    res.setHeader("Access-Control-Allow-Origin", origin);
    return true;
  }

  /** Answers a preflight; one without an allowed origin gets the 204 without any CORS header. */
  answerPreflight(req: IncomingMessage, res: ServerResponse): void {
    if (this.apply(req, res)) {
      res.setHeader("Access-Control-Allow-Methods", ALLOWED_METHODS);
      res.setHeader("Access-Control-Allow-Headers", req.headers["access-control-request-headers"] || DEFAULT_ALLOWED_HEADERS);
      res.setHeader("Access-Control-Max-Age", PREFLIGHT_MAX_AGE_S);
      if (req.headers["access-control-request-private-network"] === "true") {
        res.setHeader("Access-Control-Allow-Private-Network", "true");
      }
    }
    res.writeHead(204);
    res.end();
  }
}
