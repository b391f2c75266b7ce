// Holding a route's answer in the browser, so that a test sees the page before the server answered.
import type { Page, Request } from "@playwright/test";

export interface Reply {
  status?: number;
  json: unknown;
}

export interface HeldRoute {
  /** Resolves when the page has asked (and is now waiting). */
  asked: Promise<Request>;
  /** Answers the held request, and every later one, with `reply`; without one, the stand-in answers. */
  release(reply?: Reply): void;
}

/** Holds the page's requests of `path` (query left aside) with `method` until `release`. */
export async function holdRoute(page: Page, path: string, method = "GET"): Promise<HeldRoute> {
  let release!: (reply?: Reply) => void;
  const released = new Promise<Reply | undefined>((resolve) => (release = resolve));
  const asked = page.waitForRequest((request) => request.method() === method && new URL(request.url()).pathname === path);
  await page.route(
    (url) => url.pathname === path,
    async (route) => {
      if (route.request().method() !== method) return route.fallback();
      const reply = await released;
      if (reply) await route.fulfill({ status: reply.status ?? 200, json: reply.json });
      else await route.fallback();
    },
  );
  return { asked, release };
}
