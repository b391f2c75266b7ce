import { expect, it } from "vitest";
import { overrideBody, startForm } from "./overrideForm";

it("starts from the override, falls back to the automatic record, and sends it back", () => {
  const form = startForm({ context_window: 100000, vision: false }, { context_window: 65536, max_output_tokens: 0, reasoning: true, pricing: { input: 0.27 } });
  expect(form.context_window).toBe("100000");
  expect(form.max_output_tokens).toBe("");
  expect(form.flags).toMatchObject({ vision: "false", reasoning: "true", streaming: "" });
  expect(overrideBody(form)).toEqual({
    context_window: 100000,
    max_output_tokens: 0,
    vision: false,
    image_output: null,
    function_calling: null,
    json_mode: null,
    reasoning: true,
    streaming: null,
    pricing: { input: 0.27 },
  });
});

it.each([
  [{ input: 1e-7 }, null],
  [{}, "no pricing"],
])("a stored pricing of %j sends %s", (pricing, outcome) => {
  const body = overrideBody(startForm(undefined, { pricing }));
  expect(outcome === null ? body : body?.pricing).toBe(null);
});
