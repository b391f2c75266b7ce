// Inside the shell the page's own origin is not the server's: requests to "/..." go to the API base.

function isServerPath(address: unknown): address is string {
  return typeof address === "string" && address.startsWith("/");
}

/** fetch("/...") reaches the server; other addresses, URL and Request objects pass unchanged. */
export function installFetchWrapper(apiBase: string): void {
  const pageFetch = window.fetch.bind(window);
  window.fetch = (input, init) => pageFetch(isServerPath(input) ? apiBase + input : input, init);
}

/** new EventSource("/...") connects to the server; the constructor keeps its prototype and ready states. */
export function installEventSourceWrapper(apiBase: string): void {
  const PageEventSource = window.EventSource;
  const ServerEventSource = function (url: string | URL, init?: EventSourceInit) {
    return new PageEventSource(isServerPath(url) ? apiBase + url : url, init);
  };
  Object.defineProperties(ServerEventSource, {
    prototype: { value: PageEventSource.prototype },
    CONNECTING: { value: PageEventSource.CONNECTING },
    OPEN: { value: PageEventSource.OPEN },
    CLOSED: { value: PageEventSource.CLOSED },
  });
  window.EventSource = ServerEventSource as unknown as typeof EventSource;
}
