import type { StepItem } from "../model/displayItems";
import { Caret } from "./Caret";
import { withoutLineCount } from "./documentTitle";
import type { LineDescription } from "./lineDescription";
import { MonoBlock } from "./MonoBlock";
import { OutputBlock } from "./OutputBlock";
import { markdownHead } from "./outputTail";
import { ParamTable } from "./ParamTable";
import { paramRows } from "./paramRows";
import { StepMarkdown } from "./StepMarkdown";
import { shownOutput } from "./stepPatch";
import { previewSource } from "./typing";
import { useTypedText } from "./useTypedText";
import { WebSourceList } from "./WebSourceList";
import { webSources } from "./webSources";

const PLAIN_REASONING_CHARS = 30_000;

export interface StepDetailProps {
  item: StepItem;
  line: LineDescription;
  previewHidden: boolean;
}

const isRunning = (item: StepItem) => item.state === "running" || item.state === "thinking";

/** Tools whose finished output reads as formatted text. */
function outputIsMarkdown(item: StepItem, line: LineDescription): boolean {
  if (item.name === "memory_search" || item.name === "tool_describe") return true;
  if (item.name !== "file_read") return false;
  return line.kind === "skill" || line.kind === "sop" || /\.md$/i.test(line.path);
}

function Preview({ text, running }: { text: string; running: boolean }) {
  const source = running ? previewSource(text) : text;
  const typed = useTypedText(source, running);
  return (
    <MonoBlock label="预览">
      {typed}
      {running && <Caret />}
    </MonoBlock>
  );
}

/** What an opened line shows: sources, reasoning, a skill's text, or parameters, preview and output. */
export function StepDetail({ item, line, previewHidden }: StepDetailProps) {
  const running = isRunning(item);
  const sources = item.name === "web_search" ? webSources(item.args.sources) : [];
  if (sources.length > 0) return <WebSourceList sources={sources} />;

  if (line.kind === "think" || line.kind === "compact") {
    if (item.output === "") return <p className="text-[13px] text-ink-4">…</p>;
    if (item.output.length > PLAIN_REASONING_CHARS) return <p className="whitespace-pre-wrap text-[13px] text-ink-3">{item.output}</p>;
    return <StepMarkdown text={item.output} fadeIn={running} />;
  }

  if (line.kind === "skill" || line.kind === "sop") {
    const text = withoutLineCount(item.output);
    if (text === "" && running) return <p className="text-[12px] text-ink-4">加载中…</p>;
    return <StepMarkdown text={markdownHead(text)} />;
  }

  const output = shownOutput(item.output);
  const editing = item.name === "file_edit" || item.name === "file_write";
  return (
    <div>
      {!editing && <ParamTable rows={paramRows(item.name, item.args, previewHidden)} />}
      {line.preview !== "" && !previewHidden && <Preview text={line.preview} running={running} />}
      {outputIsMarkdown(item, line) && !running && item.state !== "error" && output !== "" ? (
        <StepMarkdown text={markdownHead(output)} />
      ) : (
        <OutputBlock output={output} state={item.state} />
      )}
    </div>
  );
}
