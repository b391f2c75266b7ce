// A streamed answer's blocks in groups of a fixed number. Each group is styled, laid out and
// formatted apart from the others, so that the page skips the groups far from the view; a group
// is the same object while its blocks stay the same, so that its view is not drawn again.

/** Blocks per group. */
export const GROUP_BLOCKS = 16;

export interface AnswerGroup {
  /** The group's blocks, in order. */
  blocks: readonly string[];
  /** The blocks' Markdown source, joined. */
  text: string;
  /** The source's line count: the group's height before it was laid out once. */
  lines: number;
}

export type BlockGrouper = (blocks: readonly string[]) => AnswerGroup[];

function newGroup(blocks: readonly string[]): AnswerGroup {
  const text = blocks.join("");
  return { blocks, text, lines: text.split("\n").length };
}

function holdsBlocks(group: AnswerGroup | undefined, blocks: readonly string[], start: number, end: number): group is AnswerGroup {
  if (group?.blocks.length !== end - start) return false;
  return group.blocks.every((block, index) => block === blocks[start + index]);
}

/** A grouper for one answer: it keeps the groups whose blocks are those of its last call. */
export function createBlockGrouper(size = GROUP_BLOCKS): BlockGrouper {
  let groups: AnswerGroup[] = [];
  return (blocks) => {
    const next: AnswerGroup[] = [];
    for (let start = 0; start < blocks.length; start += size) {
      const end = Math.min(start + size, blocks.length);
      const kept = groups[next.length];
      next.push(holdsBlocks(kept, blocks, start, end) ? kept : newGroup(blocks.slice(start, end)));
    }
    groups = next;
    return groups;
  };
}
