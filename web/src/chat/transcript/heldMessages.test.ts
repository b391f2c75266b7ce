import { describe, expect, it } from "vitest";
import { heldMessages } from "./heldMessages";

const rows = (...indices: number[]) => indices.map((index) => ({ index }));
const conversation = (count: number) => Array.from({ length: count }, (_, index) => index);
const spans = (held: number[]) => {
  const found: Array<[number, number]> = [];
  for (const index of held) {
    const last = found.at(-1);
    if (last && last[1] === index) last[1] = index + 1;
    else found.push([index, index + 1]);
  }
  return found;
};

describe("heldMessages", () => {
  it.each([
    { what: "the end of a long conversation", count: 5_000, drawn: rows(4_999, 4_990, 4_995), held: [[4_966, 5_000]] },
    { what: "its middle", count: 5_000, drawn: rows(2_000, 2_003), held: [[1_976, 2_028]] },
    { what: "its start", count: 5_000, drawn: rows(0, 1, 2), held: [[0, 27]] },
    { what: "a focused row kept drawn far from the view", count: 5_000, drawn: rows(10, 4_998, 4_999), held: [[0, 35], [4_974, 5_000]] },
    { what: "nothing drawn yet", count: 5_000, drawn: rows(), held: [[4_975, 5_000]] },
    { what: "a conversation shorter than the margin", count: 5, drawn: rows(3, 4), held: [[0, 5]] },
  ])("holds the drawn rows and their neighbours, in order and once each: $what", ({ count, drawn, held }) => {
    expect(spans(heldMessages(conversation(count), drawn))).toEqual(held);
  });

  it("holds as many messages at 5,000 as at 500 for the same view", () => {
    const size = (count: number) => heldMessages(conversation(count), rows(count - 6, count - 1)).length;
    expect(size(5_000)).toBe(size(500));
  });
});
