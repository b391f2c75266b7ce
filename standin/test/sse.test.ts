import assert from "node:assert/strict";
import { createServer, get, type IncomingHttpHeaders } from "node:http";
import type { AddressInfo } from "node:net";
import { test } from "node:test";
import { formatEvent, openEventStream } from "../src/http/sse";

const cases: ReadonlyArray<readonly [unknown, string]> = [
  [{ type: "delta", text: "你好" }, 'data: {"type":"delta","text":"你好"}\n\n'],
  [{ text: "two\nlines\r\n" }, 'data: {"text":"two\\nlines\\r\\n"}\n\n'],
];

for (const [value, framed] of cases) {
  test(`one data line per event: ${JSON.stringify(value)}`, () => {
    assert.equal(formatEvent(value), framed);
  });
}

test("an event-stream answer: headers, LF LF framing, each event written at once", async () => {
  let sendRest = () => {};
  const server = createServer((_req, res) => {
    const stream = openEventStream(res);
    stream.send({ type: "text", content: "a\r\n\r\nb" });
    sendRest = () => {
      stream.send({ type: "stream_end" });
      stream.end();
    };
  });
  await new Promise<void>((listening) => server.listen(0, "127.0.0.1", listening));
  try {
    const { port } = server.address() as AddressInfo;
    const answer = await new Promise<{ headers: IncomingHttpHeaders; chunks: string[] }>((done, reject) => {
      get({ host: "127.0.0.1", port, path: "/", agent: false }, (res) => {
        const chunks: string[] = [];
        res.setEncoding("utf8");
        // The rest is sent only once the first event has arrived on its own.
        res.on("data", (chunk: string) => chunks.push(chunk) === 1 && sendRest());
        res.on("end", () => done({ headers: res.headers, chunks }));
      }).on("error", reject);
    });
    assert.deepEqual(
      {
        type: answer.headers["content-type"],
        cache: answer.headers["cache-control"],
        encoding: answer.headers["content-encoding"],
      },
      { type: "text/event-stream", cache: "no-cache", encoding: undefined },
    );
    const body = answer.chunks.join("");
    assert.equal(answer.chunks[0], 'data: {"type":"text","content":"a\\r\\n\\r\\nb"}\n\n');
    assert.equal(body, answer.chunks[0] + 'data: {"type":"stream_end"}\n\n');
    assert.ok(!body.includes("\r"));
  } finally {
    server.close();
  }
});
