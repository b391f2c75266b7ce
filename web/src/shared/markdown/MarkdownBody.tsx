// Formatted answer text: GFM, TeX formulas, highlighted code, file-route images.
// Raw HTML in an answer is sanitised to harmless markup; unsafe link protocols
// are dropped. This module is heavy and loaded on first use.

import "katex/dist/katex.min.css";
import "highlight.js/styles/github.css";
import "highlight.js/styles/github-dark.css";
import "./markdownBlocks.css";
import { memo, startTransition, useContext, useEffect, useMemo, useState, type ComponentProps } from "react";
import type { Components } from "streamdown";
import { AnswerGroup } from "./AnswerGroup";
import { createBlockGrouper, GROUP_BLOCKS } from "./answerGroups";
import { closeLastBlock, createBlockSplitter, referencesAcrossBlocks, type AnswerSplit } from "./answerBlocks";
import { AnswerStreaming } from "./answerStreaming";
import { CodeBlock } from "./CodeBlock";
import { withoutFinalBreak } from "./codeChunks";
import { LongCode } from "./LongCode";
import { isLongCode, OnePieceMarkdown } from "./LongParts";
import { MarkdownTable, MarkdownTableBody } from "./LongTable";
import { hastText } from "./hastText";
import { nextTask } from "./nextTask";
import { PlainText } from "./PlainText";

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

function MarkdownPre({ node, children }: ComponentProps<"pre"> & { node?: Hast }) {
  const streaming = useContext(AnswerStreaming);
  const code = node?.children?.find((child) => (child as Hast).tagName === "code") as Hast | undefined;
  const language = languageOf(code);
  const text = withoutFinalBreak(hastText(code));
  const highlighted = (children as { props?: { children?: unknown } } | undefined)?.props?.children;
  return (
    <CodeBlock language={language} code={text} streaming={streaming}>
      {isLongCode(text) ? <LongCode code={text} language={language} /> : (highlighted as never)}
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

/**
 * An answer of one group up to this length stays formatted wherever it is, as cheap to keep as its
 * source; a longer one is formatted near the view alone.
 */
const SHORT_ANSWER_CHARS = 20_000;

/** Time the split of an answer into blocks takes in one task at most: the rest waits for the next. */
const SPLIT_SLICE_MS = 8;
/** How often an answer being split shows the blocks split so far. */
const SHOW_EVERY_MS = 100;
/**
 * How much of the text not split yet stands as its source meanwhile: its beginning, which the view
 * shows first. The whole source of a long answer, put into the page and replaced a moment later,
 * held the shell's engine for seconds (7 s for a code block of 6 MB), chunked as it was.
 */
export const UNSPLIT_SOURCE_CHARS = 20_000;

/**
 * The answer's blocks, split a slice at a time while the page goes on drawing and taking input:
 * what is not split yet is split in tasks of its own and shown every so often, standing as its
 * source meanwhile. One splitter serves the answer while it is written and once it is finished,
 * so that its end does not split it again.
 */
function useAnswerSplit(text: string): AnswerSplit {
  const [split] = useState(() => createBlockSplitter());
  const [shown, setShown] = useState(0);
  const answer = split(text, SPLIT_SLICE_MS);
  const pending = answer.rest !== "";
  useEffect(() => {
    if (!pending) return;
    let live = true;
    const started = performance.now();
    const work = async () => {
      while (live && split(text, SPLIT_SLICE_MS).rest !== "" && performance.now() - started < SHOW_EVERY_MS) await nextTask();
      if (live) startTransition(() => setShown((count) => count + 1));
    };
    void nextTask().then(work);
    return () => {
      live = false;
    };
  }, [split, text, pending, shown]);
  return answer;
}

/** The answer in groups of blocks, each formatted near the view; the beginning of the text not split yet stands as its source. */
function AnswerBlocks({ text, streaming, components }: { text: string; streaming: boolean; components: Components }) {
  const { blocks, rest } = useAnswerSplit(text);
  const groupBlocks = useMemo(() => createBlockGrouper(), []);
  const split = rest === "";
  const written = streaming && split ? blocks.length - 1 : -1;
  const groups = groupBlocks(written >= 0 ? closeLastBlock(blocks) : blocks);
  return (
    <div className={GROUPS_CLASS}>
      {groups.map((group, index) => {
        const inGroup = written - index * GROUP_BLOCKS;
        const holdsWritten = inGroup >= 0 && inGroup < group.blocks.length;
        const alone = groups.length === 1 && split && group.text.length <= SHORT_ANSWER_CHARS;
        return <AnswerGroup key={index} group={group} written={holdsWritten ? inGroup : -1} alone={alone} components={components} />;
      })}
      {split ? null : (
        <div className="whitespace-pre-wrap" data-answer-group="unsplit">
          <PlainText text={rest.slice(0, UNSPLIT_SOURCE_CHARS)} />
        </div>
      )}
    </div>
  );
}

function MarkdownBody({ text, streaming, resolveUrl }: MarkdownBodyProps) {
  const components = useMemo(() => componentsFor(resolveUrl), [resolveUrl]);
  return (
    <AnswerStreaming.Provider value={streaming}>
      {referencesAcrossBlocks(text) ? (
        // Link definitions and footnotes need the whole text.
        <OnePieceMarkdown text={text} streaming={streaming} components={components} />
      ) : (
        <AnswerBlocks text={text} streaming={streaming} components={components} />
      )}
    </AnswerStreaming.Provider>
  );
}

export default memo(MarkdownBody);
