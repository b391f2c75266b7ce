// One group of a streamed answer's blocks. Far from the view it is its Markdown source as plain
// text, one element; near the view (or while it holds the block being written, or where the
// answer must be whole) it is formatted, block by block. A group the view leaves goes back to its
// source, so that a long answer holds the elements of what is near the view alone, unless the
// selection reaches into it: the user's selection keeps the nodes it was made on. A long code
// block or table is shown without the parser (see LongParts), and a block too long to lay out at
// once as its source.

import { createContext, memo, useContext, useDeferredValue, useMemo, useRef, type CSSProperties } from "react";
import { Block, Streamdown, type BlockProps, type Components } from "streamdown";
import type { AnswerGroup as Group } from "./answerGroups";
import { AnswerStreaming } from "./answerStreaming";
import { longPart, LongPartView } from "./LongParts";
import { REHYPE_PLUGINS, REMARK_PLUGINS } from "./markdownPlugins";
import { PlainText } from "./PlainText";
import { RenderWhole } from "./renderWhole";
import { useNearViewport } from "../useNearViewport";

/** The index in its group of the block being written, or -1 where the group holds none. */
const WrittenBlock = createContext(-1);

const REVEAL = { sep: "char", animation: "fadeIn" } as const;

/**
 * A block longer than this (a paragraph or table cell of a megabyte) stands as its source, in
 * chunks: formatted, its text would be one node, which the engine lays out whole, for seconds.
 */
export const LONG_BLOCK_CHARS = 50_000;

/**
 * A block of a group. Only the block being written reveals its characters one by one; the
 * others are plain text, so that the answer does not carry a wrapper per character.
 */
function AnswerBlock(props: BlockProps) {
  const written = useContext(WrittenBlock) === props.index;
  const streaming = useContext(AnswerStreaming);
  const long = useMemo(() => longPart(props.content), [props.content]);
  if (long) return <LongPartView part={long} streaming={streaming} components={props.components ?? {}} />;
  if (props.content.length > LONG_BLOCK_CHARS) {
    return (
      <div className="whitespace-pre-wrap" data-block-source="">
        <PlainText text={props.content} />
      </div>
    );
  }
  return written ? <Block {...props} /> : <Block {...props} animatePlugin={null} rehypePlugins={REHYPE_PLUGINS} />;
}

interface GroupProps {
  group: Group;
  /** The index in the group of the block being written, -1 for none. */
  written: number;
  /** Whether the group is a short answer's only one, which stays formatted wherever it is. */
  alone: boolean;
  components: Components;
}

/** The group's blocks formatted: each block is parsed again only when its own text changes. */
function FormattedGroup({ group, written, components }: GroupProps) {
  const blocksOf = useMemo(() => () => group.blocks as string[], [group]);
  const writing = written >= 0;
  return (
    <WrittenBlock.Provider value={written}>
      <Streamdown
        mode="streaming"
        isAnimating={writing}
        animated={writing ? REVEAL : false}
        BlockComponent={AnswerBlock}
        parseIncompleteMarkdown={false}
        parseMarkdownIntoBlocksFn={blocksOf}
        remarkPlugins={REMARK_PLUGINS}
        rehypePlugins={REHYPE_PLUGINS}
        components={components}
        controls={false}
      >
        {group.text}
      </Streamdown>
    </WrittenBlock.Provider>
  );
}

/** Whether the page's selection holds part of `element`. */
function selectionReaches(element: Element | null): boolean {
  const selection = document.getSelection();
  if (element === null || selection === null) return false;
  for (let index = 0; index < selection.rangeCount; index += 1) if (selection.getRangeAt(index).intersectsNode(element)) return true;
  return false;
}

export const AnswerGroup = memo(function AnswerGroup(props: GroupProps) {
  const ref = useRef<HTMLDivElement>(null);
  // Formatting a group that comes near is work in the background, which the page interrupts to
  // draw and take input: a few groups coming near at once would otherwise be one long task.
  const near = useDeferredValue(useNearViewport(ref));
  const whole = useContext(RenderWhole);
  const wasFormatted = useRef(false);
  // A long code block or table is in chunks laid out near the view only, whatever its group is.
  const holdsLong = useMemo(() => props.group.blocks.some((block) => longPart(block) !== null), [props.group]);
  const formatted = near || whole || props.written >= 0 || props.alone || holdsLong || (wasFormatted.current && selectionReaches(ref.current));
  wasFormatted.current = formatted;
  return (
    <div
      ref={ref}
      className={formatted ? undefined : "whitespace-pre-wrap"}
      data-answer-group={formatted ? "formatted" : "source"}
      style={{ "--group-lines": props.group.lines } as CSSProperties}
    >
      {formatted ? <FormattedGroup {...props} /> : <PlainText text={props.group.text} />}
    </div>
  );
});
