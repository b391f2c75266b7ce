import type { StepState } from "../model/types";
import { Caret } from "./Caret";
import { MonoBlock } from "./MonoBlock";
import { hiddenLinesNotice, outputTail } from "./outputTail";

/** A step's output from its end: red when it failed, "…" while waiting, a caret while it streams. */
export function OutputBlock({ output, state }: { output: string; state: StepState }) {
  const running = state === "running" || state === "thinking";
  if (output === "" && !running) return null;
  const tail = outputTail(output);
  return (
    <div data-step-output="">
      {tail.hiddenLines > 0 && <div className="pt-1 text-[11px] text-ink-4">{hiddenLinesNotice(tail.hiddenLines)}</div>}
      <MonoBlock error={state === "error"} label="输出">
        {output === "" ? "…" : tail.text}
        {running && output !== "" && <Caret />}
      </MonoBlock>
    </div>
  );
}
