// The blocks of an answer that the Markdown parser would spend seconds on, shown without it: a
// long code block that is nothing but its fences is shown from its lines, and a long table's rows
// are parsed a chunk at a time as they come near the view (its head at once).

import { useMemo } from "react";
import { Streamdown, type Components } from "streamdown";
import { CodeBlock } from "./CodeBlock";
import { hasMoreLines, LONG_CODE_LINES } from "./codeChunks";
import { LongCode } from "./LongCode";
import { SourceRows } from "./LongTable";
import { REHYPE_PLUGINS, REMARK_PLUGINS } from "./markdownPlugins";
import { plainFence, type PlainFence } from "./plainFence";
import { tableSource, type TableSource } from "./tableChunks";

/** A code block of more characters than this is long, whatever its lines. */
export const LONG_CODE_CHARS = 20_000;

/** Whether a code block's text is long enough to be shown in chunks. */
export const isLongCode = (code: string) => code.length > LONG_CODE_CHARS || hasMoreLines(code, LONG_CODE_LINES);

export type LongPart = { fence: PlainFence } | { table: TableSource };

/** The block as a long part, or null for a block the parser reads. */
export function longPart(block: string): LongPart | null {
  const fence = isLongCode(block) ? plainFence(block) : null;
  if (fence) return { fence };
  const table = tableSource(block);
  return table ? { table } : null;
}

/** Markdown through the renderer in one piece. */
export function OnePieceMarkdown({ text, streaming, components }: { text: string; streaming: boolean; components: Components }) {
  return (
    <Streamdown
      className="korvel-markdown korvel-markdown-blocks"
      mode="static"
      isAnimating={streaming}
      remarkPlugins={REMARK_PLUGINS}
      rehypePlugins={REHYPE_PLUGINS}
      components={components}
      controls={false}
    >
      {text}
    </Streamdown>
  );
}

/** A long table: the renderer reads its head, and its rows are parsed a chunk at a time near the view. */
function SourceTable({ source, streaming, components }: { source: TableSource; streaming: boolean; components: Components }) {
  const rows = useMemo(() => ({ source, components }), [source, components]);
  return (
    <SourceRows.Provider value={rows}>
      <OnePieceMarkdown text={`${source.head}\n`} streaming={streaming} components={components} />
    </SourceRows.Provider>
  );
}

export function LongPartView({ part, streaming, components }: { part: LongPart; streaming: boolean; components: Components }) {
  if ("table" in part) return <SourceTable source={part.table} streaming={streaming} components={components} />;
  const { language, code } = part.fence;
  return (
    <CodeBlock language={language} code={code} streaming={streaming}>
      <LongCode code={code} language={language} />
    </CodeBlock>
  );
}
