// Formatted answer text: GFM, TeX formulas, highlighted code, file-route images.
// Raw HTML in an answer is sanitised to harmless markup; unsafe link protocols
// are dropped. This module is heavy and loaded on first use.

import "katex/dist/katex.min.css";
import "highlight.js/styles/github.css";
import "highlight.js/styles/github-dark.css";
import "./markdownBlocks.css";
import { createContext, memo, useContext, useMemo, type ComponentProps } from "react";
import { Streamdown, type Components } from "streamdown";
import { AnswerGroup } from "./AnswerGroup";
import { createBlockGrouper, GROUP_BLOCKS } from "./answerGroups";
import { createBlockSplitter, referencesAcrossBlocks } from "./answerBlocks";
import { CodeBlock } from "./CodeBlock";
import { hasMoreLines, LONG_CODE_LINES, withoutFinalBreak } from "./codeChunks";
import { LongCode } from "./LongCode";
import { MarkdownTable, MarkdownTableBody, SourceRows } from "./LongTable";
import { REHYPE_PLUGINS, REMARK_PLUGINS } from "./markdownPlugins";
import { hastText } from "./hastText";
import { onePieceParts, type OnePiecePart } from "./onePieceParts";
import type { TableSource } from "./tableChunks";
import { useLatch } from "../useLatch";

export interface MarkdownBodyProps {
  text: string;
  streaming: boolean;
  /** The address an image's `src` is loaded from (file-route images go to the server). */
  resolveUrl: (src: string) => string;
}

type Hast = Parameters<typeof hastText>[0] & { tagName?: string; properties?: Record<string, unknown> };

function languageOf(code: Hast | undefined): string | null {
  const classes = code?.properties?.className;
  const list = Array.isArray(classes) ? classes.map(String) : typeof classes === "string" ? classes.split(" ") : [];
  const named = list.find((name) => name.startsWith("language-"))?.slice("language-".length);
  const data = code?.properties?.dataLanguage;
  return named ?? (typeof data === "string" ? data : null);
}

function MarkdownImage({ src, alt, resolveUrl }: ComponentProps<"img"> & { resolveUrl: (src: string) => string }) {
  if (typeof src !== "string" || src.trim() === "") return null;
  return <img src={resolveUrl(src)} alt={alt ?? ""} loading="lazy" className="my-2 max-h-[420px] max-w-full rounded-md" />;
}

function MarkdownLink({ href, children }: ComponentProps<"a">) {
  return (
    <a href={href} target="_blank" rel="noopener noreferrer" className="text-accent underline-offset-2 hover:underline">
      {children}
    </a>
  );
}

/**
 * Whether the answer is still being written. Code blocks read this rather than the block being
 * written, which moves on with every new block: each move would otherwise draw every code block
 * of the answer again.
 */
const AnswerStreaming = createContext(false);

function MarkdownPre({ node, children }: ComponentProps<"pre"> & { node?: Hast }) {
  const streaming = useContext(AnswerStreaming);
  const code = node?.children?.find((child) => (child as Hast).tagName === "code") as Hast | undefined;
  const language = languageOf(code);
  const text = withoutFinalBreak(hastText(code));
  const highlighted = (children as { props?: { children?: unknown } } | undefined)?.props?.children;
  return (
    <CodeBlock language={language} code={text} streaming={streaming}>
      {hasMoreLines(text, LONG_CODE_LINES) ? <LongCode code={text} language={language} /> : (highlighted as never)}
    </CodeBlock>
  );
}

function componentsFor(resolveUrl: (src: string) => string): Components {
  return {
    a: MarkdownLink,
    img: (props: ComponentProps<"img">) => <MarkdownImage {...props} resolveUrl={resolveUrl} />,
    pre: MarkdownPre,
    table: MarkdownTable,
    tbody: MarkdownTableBody,
  } as Components;
}

/** The wrapper of an answer's groups: spaced as the renderer spaces the blocks of one piece. */
const GROUPS_CLASS = "korvel-markdown korvel-markdown-blocks space-y-4 whitespace-normal [&>*:first-child]:mt-0 [&>*:last-child]:mb-0";

function OnePieceMarkdown({ text, streaming, components }: { text: string; streaming: boolean; components: Components }) {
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

/** A long table of an answer read whole: the renderer reads its head, and its rows are parsed a chunk at a time near the view. */
function SourceTable({ source, streaming, components }: { source: TableSource; streaming: boolean; components: Components }) {
  const rows = useMemo(() => ({ source, components }), [source, components]);
  return (
    <SourceRows.Provider value={rows}>
      <OnePieceMarkdown text={`${source.head}\n`} streaming={streaming} components={components} />
    </SourceRows.Provider>
  );
}

function partView(part: OnePiecePart, index: number, streaming: boolean, components: Components) {
  if ("markdown" in part) return <OnePieceMarkdown key={index} text={part.markdown} streaming={streaming} components={components} />;
  if ("table" in part) return <SourceTable key={index} source={part.table} streaming={streaming} components={components} />;
  const { language, code } = part.fence;
  return (
    <CodeBlock key={index} language={language} code={code} streaming={streaming}>
      <LongCode code={code} language={language} />
    </CodeBlock>
  );
}

/** An answer read whole: its Markdown through the renderer in one piece, its long code blocks and tables apart. */
function OnePiece({ text, streaming, components }: { text: string; streaming: boolean; components: Components }) {
  const parts = useMemo(() => onePieceParts(text), [text]);
  const [only] = parts;
  if (parts.length === 1 && only && "markdown" in only) return <OnePieceMarkdown text={only.markdown} streaming={streaming} components={components} />;
  return <div className={GROUPS_CLASS}>{parts.map((part, index) => partView(part, index, streaming, components))}</div>;
}

function MarkdownBody({ text, streaming, resolveUrl }: MarkdownBodyProps) {
  const components = useMemo(() => componentsFor(resolveUrl), [resolveUrl]);
  const splitBlocks = useMemo(() => createBlockSplitter(streaming), [streaming]);
  const groupBlocks = useMemo(() => createBlockGrouper(), []);
  // An answer that was streamed here keeps its blocks once it is finished, so that its end
  // does not parse and lay out the whole answer again.
  // Link definitions and footnotes need the whole text, which the one-piece mode reads.
  const inBlocks = useLatch(streaming) && !referencesAcrossBlocks(text);
  const blocks = inBlocks ? splitBlocks(text) : [];
  const written = streaming ? blocks.length - 1 : -1;
  return (
    <AnswerStreaming.Provider value={streaming}>
      {inBlocks ? (
        <div className={GROUPS_CLASS}>
          {groupBlocks(blocks).map((group, index) => {
            const inGroup = written - index * GROUP_BLOCKS;
            const holdsWritten = inGroup >= 0 && inGroup < group.blocks.length;
            return <AnswerGroup key={index} group={group} written={holdsWritten ? inGroup : -1} components={components} />;
          })}
        </div>
      ) : (
        <OnePiece text={text} streaming={streaming} components={components} />
      )}
    </AnswerStreaming.Provider>
  );
}

export default memo(MarkdownBody);
