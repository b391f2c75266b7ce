import { expect, it } from "vitest";
import { runRefusal, runText } from "./runRequest";

it.each([
  [{ given: " 修一下 ", prompt: "p", description: "d", title: "t" }, "修一下"],
  [{ prompt: "", description: " d ", title: "t" }, "d"],
  [{ prompt: "", description: "", title: "  " }, ""],
])("run text of %j is %j", (input, text) => expect(runText(input)).toBe(text));

it.each([
  ["local", "p", "m", "该 Runtime 暂未接入"],
  ["korvel", "", "m", "请先选择 Korvel CLI 的执行模型"],
  ["korvel", "p", " ", "请先选择 Korvel CLI 的执行模型"],
  ["korvel", "p", "m", ""],
  ["claude-cli", "", "", ""],
])("back end %j with %j/%j: %j", (backend, provider, model, refusal) => expect(runRefusal(backend, provider, model)).toBe(refusal));
