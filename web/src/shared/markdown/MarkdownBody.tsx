// Formatted answer text: GFM, TeX formulas, highlighted code, file-route images.
// Raw HTML in an answer is sanitised to harmless markup; unsafe link protocols
// are dropped. This module is heavy and loaded on first use.

import "katex/dist/katex.min.css";
import "highlight.js/styles/github.css";
import "highlight.js/styles/github-dark.css";
import "./markdownBlocks.css";
import { createContext, memo, useContext, useEffect, useLayoutEffect, useMemo, useReducer, useRef, type ComponentProps } from "react";
import rehypeKatex from "rehype-katex";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import { Block, defaultRehypePlugins, Streamdown, type BlockProps, type Components } from "streamdown";
import { createBlockSplitter, referencesAcrossBlocks } from "./answerBlocks";
import { CodeBlock } from "./CodeBlock";
import { hasMoreLines, LONG_CODE_LINES, withoutFinalBreak } from "./codeChunks";
import { LongCode } from "./LongCode";
import { MarkdownTable, MarkdownTableBody } from "./LongTable";
import { remarkFileImages } from "./fileImages";
import { hastText } from "./hastText";
import { useLatch } from "../useLatch";
import { sharedHighlight } from "./sharedHighlight";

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

/** The index of the block of the answer being written, or -1 once the answer is finished. */
const WrittenBlock = createContext(-1);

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

const REMARK_PLUGINS = [remarkGfm, remarkMath, remarkFileImages];
const REHYPE_PLUGINS = [
  defaultRehypePlugins.raw,
  defaultRehypePlugins.sanitize,
  rehypeKatex,
  sharedHighlight({ detect: false, plainAboveLines: LONG_CODE_LINES }),
] as NonNullable<ComponentProps<typeof Streamdown>["rehypePlugins"]>;

const REVEAL = { sep: "char", animation: "fadeIn" } as const;

/**
 * A block of a streamed answer. Only the block being written reveals its characters one
 * by one; the blocks before it are plain text, so that the answer does not carry a
 * wrapper per character and the page does not style them all again on every frame.
 */
function AnswerBlock(props: BlockProps) {
  const written = useContext(WrittenBlock) === props.index;
  return written ? <Block {...props} /> : <Block {...props} animatePlugin={null} rehypePlugins={REHYPE_PLUGINS} />;
}

/** How many blocks a streamed answer adds to the page in its first frame that has more than that. */
export const NEW_BLOCKS_PER_FRAME = 8;

/** The time a frame may spend adding blocks: the rest of the frame is for the page's other work. */
const FRAME_BUDGET_MS = 8;

/**
 * The blocks to show of a streamed answer: as many more than last time as the page formats within
 * a frame's budget, and the rest on the next frames. Text that comes faster than the page formats
 * it then waits rather than making one long frame, which would let even more text pile up for the
 * next. The step starts at a few blocks and follows what the last full step cost, so that a long
 * answer is not held to a few blocks a frame when the page could show many more.
 */
function useBlocksInPace(blocks: string[], paced: boolean): { blocks: string[]; behind: boolean } {
  const shown = useRef(0);
  const step = useRef(NEW_BLOCKS_PER_FRAME);
  const [, nextFrame] = useReducer((count: number) => count + 1, 0);
  const started = performance.now();
  const limit = paced ? shown.current + step.current : Infinity;
  const pacedBlocks = blocks.length > limit ? blocks.slice(0, limit) : blocks;
  shown.current = pacedBlocks.length;
  const behind = pacedBlocks.length < blocks.length;
  // Runs once this render's blocks are in the page: a full step tells what a block costs.
  useLayoutEffect(() => {
    if (!behind) return;
    const perBlock = (performance.now() - started) / step.current;
    step.current = Math.max(NEW_BLOCKS_PER_FRAME, Math.floor(FRAME_BUDGET_MS / Math.max(perBlock, 0.01)));
  });
  useEffect(() => {
    if (!behind) return;
    const frame = requestAnimationFrame(nextFrame);
    return () => cancelAnimationFrame(frame);
  });
  return { blocks: pacedBlocks, behind };
}

function MarkdownBody({ text, streaming, resolveUrl }: MarkdownBodyProps) {
  const components = useMemo(() => componentsFor(resolveUrl), [resolveUrl]);
  const splitBlocks = useMemo(() => createBlockSplitter(streaming), [streaming]);
  const written = streaming ? splitBlocks(text).length - 1 : -1;
  // An answer that was streamed here keeps its blocks once it is finished, so that its end
  // does not parse and lay out the whole answer again; its blocks are then plain text.
  // Link definitions and footnotes need the whole text, which the one-piece mode reads.
  const inBlocks = useLatch(streaming) && !referencesAcrossBlocks(text);
  const { blocks, behind } = useBlocksInPace(inBlocks ? splitBlocks(text) : [], inBlocks);
  const shownBlocks = useMemo(() => () => blocks, [blocks]);
  // The renderer formats again when its text changes: while behind, the text of the blocks shown
  // (all of them whole blocks of the answer, so its beginning).
  const shownText = behind ? text.slice(0, blocks.reduce((length, block) => length + block.length, 0)) : text;
  return (
    <AnswerStreaming.Provider value={streaming}>
      <WrittenBlock.Provider value={written}>
        <Streamdown
          className="korvel-markdown korvel-markdown-blocks"
          mode={inBlocks ? "streaming" : "static"}
          isAnimating={streaming}
          animated={streaming ? REVEAL : false}
          BlockComponent={AnswerBlock}
          parseIncompleteMarkdown={false}
          parseMarkdownIntoBlocksFn={inBlocks ? shownBlocks : splitBlocks}
          remarkPlugins={REMARK_PLUGINS}
          rehypePlugins={REHYPE_PLUGINS}
          components={components}
          controls={false}
        >
          {shownText}
        </Streamdown>
      </WrittenBlock.Provider>
    </AnswerStreaming.Provider>
  );
}

export default memo(MarkdownBody);
