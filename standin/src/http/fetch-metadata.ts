import type { IncomingMessage } from "node:http";
import type { Refusal } from "./caller";

// The ways a page of another site may still load a stored file: as a picture, a sound or a film,
// whose bytes it cannot read (a picture drawn into a canvas taints it). The shell's own page,
// korvel://localhost, is such a page: it shows stored pictures and media this way.
const SHOWN_WITHOUT_READING = new Set(["image", "audio", "video"]);

/**
 * Refuses a stored file to a page of another origin that asks for it in a way that would run or
 * read its bytes: as a classic script, a worker's imported script, a style sheet or a fetch in
 * "no-cors" mode. Browsers say who asks in the Fetch Metadata headers; a request without them
 * (curl, the shell's own probe) is served. Frames and windows (navigations) are served: the page
 * around cannot look into them. Requests in "cors" mode carry an Origin, which was checked before.
 */
export function crossOriginReadRefusal(req: IncomingMessage): Refusal | null {
  const site = req.headers["sec-fetch-site"];
  if (site === undefined || site === "same-origin" || site === "none") return null;
  const mode = req.headers["sec-fetch-mode"];
  if (mode === "navigate" || mode === "cors") return null;
  if (mode === "no-cors" && SHOWN_WITHOUT_READING.has(req.headers["sec-fetch-dest"] ?? "")) return null;
  return { status: 403, detail: "A stored file is not served to a page of another origin this way" };
}
