import { expect, it } from "vitest";
import { ADMIN_PAGE_KEYS } from "../stores/pageAddress";
import { ADMIN_PAGES, pageForKey } from "./pageTable";

it("has a page for every key the address accepts, in the same order", () => {
  expect(ADMIN_PAGES.map((page) => page.key)).toEqual([...ADMIN_PAGE_KEYS]);
});

it.each([
  ["agents", "runtime"],
  ["llm", "llm"],
  ["nothing-here", undefined],
])("the key %s shows the page %s", (key, shown) => {
  expect(pageForKey(key)?.key).toBe(shown);
});
