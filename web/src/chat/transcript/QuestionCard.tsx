import { Check } from "lucide-react";
import { useState, type KeyboardEvent } from "react";
import { cn } from "../../shared/cn";
import { useChatActions } from "../ChatContext";
import type { AskRecord } from "../model/types";

const chip = "rounded-full border border-border px-3 py-1 text-[12.5px] text-ink-2 hover:bg-bg-hover animate-overlay-in";
const field = "h-8 min-w-0 flex-1 rounded-md border border-border bg-bg-elev px-2.5 text-[13px] text-ink outline-none focus:border-accent";
const submit = "h-8 shrink-0 rounded-md bg-accent px-3 text-[12.5px] text-bg-elev disabled:opacity-50";

/** The multi-choice answer: the chosen options in list order, then the extra text. */
export function multiAnswer(options: readonly string[], chosen: ReadonlySet<string>, extra: string): string {
  const parts = options.filter((option) => chosen.has(option));
  if (extra.trim() !== "") parts.push(extra.trim());
  return parts.join("、");
}

function FreeAnswer({ placeholder, onAnswer }: { placeholder: string; onAnswer(answer: string): void }) {
  const [text, setText] = useState("");
  const send = () => text.trim() !== "" && onAnswer(text.trim());
  return (
    <div className="mt-2 flex gap-2">
      <input
        className={field}
        value={text}
        placeholder={placeholder}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={(event) => event.key === "Enter" && !event.nativeEvent.isComposing && send()}
      />
      <button type="button" className={submit} disabled={text.trim() === ""} onClick={send}>
        提交
      </button>
    </div>
  );
}

function MultiChoice({ options, onAnswer }: { options: string[]; onAnswer(answer: string): void }) {
  const [chosen, setChosen] = useState<Set<string>>(new Set());
  const [extra, setExtra] = useState("");
  const count = chosen.size + (extra.trim() !== "" ? 1 : 0);
  const send = () => count > 0 && onAnswer(multiAnswer(options, chosen, extra));
  const toggle = (option: string) => {
    const next = new Set(chosen);
    if (next.has(option)) next.delete(option);
    else next.add(option);
    setChosen(next);
  };
  return (
    <>
      <div className="mt-2 flex flex-wrap gap-2">
        {options.map((option, index) => (
          <button
            key={option}
            type="button"
            role="checkbox"
            aria-checked={chosen.has(option)}
            className={cn(chip, "inline-flex items-center gap-1.5", chosen.has(option) && "border-accent bg-accent-soft text-accent-ink")}
            style={{ animationDelay: `${index * 30}ms` }}
            onClick={() => toggle(option)}
          >
            <span className="flex h-3.5 w-3.5 items-center justify-center rounded-xs border border-current">
              {chosen.has(option) && <Check size={10} />}
            </span>
            {option}
          </button>
        ))}
      </div>
      <div className="mt-2 flex gap-2">
        <input
          className={field}
          value={extra}
          placeholder="其他（可选，补充自定义答案）…"
          onChange={(event) => setExtra(event.target.value)}
          onKeyDown={(event: KeyboardEvent) => event.key === "Enter" && !event.nativeEvent.isComposing && send()}
        />
        <button type="button" className={submit} disabled={count === 0} onClick={send}>
          {count > 0 ? `提交 · ${count}` : "提交"}
        </button>
      </div>
    </>
  );
}

function SingleChoice({ options, onAnswer }: { options: string[]; onAnswer(answer: string): void }) {
  const [other, setOther] = useState(false);
  return (
    <>
      <div className="mt-2 flex flex-wrap gap-2">
        {[...options, "其他"].map((option, index) => (
          <button
            key={option}
            type="button"
            className={cn(chip, option === "其他" && other && "border-accent")}
            style={{ animationDelay: `${index * 30}ms` }}
            onClick={() => (option === "其他" && index === options.length ? setOther(true) : onAnswer(option))}
          >
            {option}
          </button>
        ))}
      </div>
      {other && <FreeAnswer placeholder="输入自定义回复…" onAnswer={onAnswer} />}
    </>
  );
}

/** The agent's question with the ways to answer it. */
export function QuestionCard({ ask }: { ask: AskRecord }) {
  const { onAnswerAsk, askError } = useChatActions();
  const options = ask.options ?? [];
  return (
    <div className="my-2 rounded-lg border border-border bg-bg-elev p-3" data-question-card="">
      <p className="whitespace-pre-wrap text-[13.5px] text-ink">{ask.question}</p>
      {ask.answered !== null ? (
        <p className="mt-2 text-[12.5px] text-ink-3">
          已回复：<span className="text-ink-2">{ask.answered}</span>
        </p>
      ) : (
        <>
          {options.length > 0 && ask.multi && <MultiChoice options={options} onAnswer={onAnswerAsk} />}
          {options.length > 0 && !ask.multi && <SingleChoice options={options} onAnswer={onAnswerAsk} />}
          {options.length === 0 && <FreeAnswer placeholder="输入回复…" onAnswer={onAnswerAsk} />}
          {askError && <p className="mt-2 text-[12px] text-err">{askError}</p>}
        </>
      )}
    </div>
  );
}
