import assert from "node:assert/strict";
import { test } from "node:test";
import { formatEvent } from "../src/http/sse";

const cases: ReadonlyArray<readonly [unknown, string]> = [
  [{ type: "delta", text: "你好" }, 'data: {"type":"delta","text":"你好"}\n\n'],
  [{ text: "two\nlines\r\n" }, 'data: {"text":"two\\nlines\\r\\n"}\n\n'],
];

for (const [value, framed] of cases) {
  test(`one data line per event: ${JSON.stringify(value)}`, () => {
    assert.equal(formatEvent(value), framed);
  });
}
