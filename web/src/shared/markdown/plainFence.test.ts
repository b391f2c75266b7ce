import remarkParse from "remark-parse";
import { unified } from "unified";
import { describe, expect, it } from "vitest";
import { plainFence } from "./plainFence";

/** What the Markdown parser makes of `block` when it is one code block, else null. */
function parsed(block: string) {
  const tree = unified().use(remarkParse).parse(block);
  const [only, ...rest] = tree.children;
  if (rest.length > 0 || only?.type !== "code") return null;
  // Read straight, the block must also end where the parser ends it.
  const end = only.position?.end.offset ?? 0;
  if (block.slice(end).trim() !== "") return null;
  return { language: only.lang ?? null, code: only.value };
}

describe("plainFence reads a fence as the Markdown parser does, or leaves it to the parser", () => {
  it.each([
    ["backticks with a language", "```ts\nconst a = 1;\nlet b;\n```\n"],
    ["tildes, no language", "~~~\nx\n~~~"],
    ["a longer closing fence, indented", "```js\nx\n   `````  \n\n"],
    ["an info string with more words", "```py title=a.py\nprint(1)\n```\n"],
    ["no lines", "```\n```\n"],
    ["blank lines and Markdown inside", "```md\n# not a heading\n\n- not a list\n\n```\n"],
    ["a shorter fence inside", "````\n```\ninside\n```\n````\n"],
    ["tildes inside backticks", "```\n~~~\n```\n"],
  ])("%s", (_, block) => {
    expect(parsed(block)).not.toBeNull();
    expect(plainFence(block)).toEqual(parsed(block));
  });

  it.each([
    ["a fence that closes early", "```\na\n```\nafter\n```\n"],
    ["an unclosed fence", "```ts\nconst a = 1;\n"],
    ["an indented opening fence", "  ```\n  a\n  ```\n"],
    ["a backtick in the info string", "```a`b\nx\n```\n"],
    ["an escape in the info string", "```c\\+\\+\nx\n```\n"],
    ["a closing fence of the other mark", "```\nx\n~~~\n"],
    ["a closing fence too short", "````\nx\n```\n"],
    ["text after the fence", "```\nx\n```\nmore\n"],
    ["a paragraph", "text\n"],
    ["a NUL the parser replaces", "```\na\0b\n```\n"],
  ])("%s", (_, block) => expect(plainFence(block)).toBeNull());
});
