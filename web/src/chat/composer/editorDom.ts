// Changes to the editor's content and caret that the composer makes itself.

/** The nodes that show a plain text: text with line breaks. */
export function plainTextNodes(text: string): Node[] {
  const nodes: Node[] = [];
  text.split("\n").forEach((line, index) => {
    if (index > 0) nodes.push(document.createElement("br"));
    if (line !== "") nodes.push(document.createTextNode(line));
  });
  return nodes;
}

export function placeCaretAtEnd(editor: HTMLElement): void {
  const selection = window.getSelection();
  if (!selection) return;
  const range = document.createRange();
  range.selectNodeContents(editor);
  range.collapse(false);
  selection.removeAllRanges();
  selection.addRange(range);
}

function placeCaretAfter(node: Node): void {
  const selection = window.getSelection();
  if (!selection) return;
  const range = document.createRange();
  range.setStartAfter(node);
  range.collapse(true);
  selection.removeAllRanges();
  selection.addRange(range);
}

/** Replaces the content with a plain text (never markup). */
export function setEditorText(editor: HTMLElement, text: string): void {
  editor.replaceChildren(...plainTextNodes(text));
}

export const cloneContent = (editor: HTMLElement): Node[] => Array.from(editor.childNodes, (node) => node.cloneNode(true));

export function restoreContent(editor: HTMLElement, nodes: readonly Node[]): void {
  editor.replaceChildren(...nodes.map((node) => node.cloneNode(true)));
}

export interface CaretText {
  node: Text;
  offset: number;
  before: string;
}

/** The text node the collapsed caret stands in, with the text before the caret. */
export function caretText(editor: HTMLElement): CaretText | null {
  const selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) return null;
  const { anchorNode, anchorOffset } = selection;
  if (!anchorNode || anchorNode.nodeType !== Node.TEXT_NODE || !editor.contains(anchorNode)) return null;
  const node = anchorNode as Text;
  return { node, offset: anchorOffset, before: node.data.slice(0, anchorOffset) };
}

/** Replaces characters [start, end) of a text node with a chip and a space; the caret goes after them. */
export function replaceWithChip(node: Text, start: number, end: number, chip: HTMLElement): void {
  const after = node.splitText(start);
  after.deleteData(0, end - start);
  const space = document.createTextNode(" ");
  after.before(chip, space);
  placeCaretAfter(space);
}

/** Replaces characters [start, end) of a text node with a text; the caret goes after it. */
export function replaceWithText(node: Text, start: number, end: number, text: string): void {
  node.replaceData(start, end - start, text);
  const selection = window.getSelection();
  selection?.collapse(node, start + text.length);
}

/** Puts a chip and a space at a range inside the editor, or at its end. */
export function insertChipAt(editor: HTMLElement, range: Range | null, chip: HTMLElement): void {
  const target = range && editor.contains(range.commonAncestorContainer) ? range : null;
  const space = document.createTextNode(" ");
  if (target) {
    target.deleteContents();
    target.insertNode(space);
    target.insertNode(chip);
  } else {
    editor.append(chip, space);
  }
  placeCaretAfter(space);
}

/** Inserts plain text at the caret, as typing would. */
export function insertPlainText(editor: HTMLElement, text: string): void {
  if (text === "") return;
  if (document.execCommand("insertText", false, text)) return;
  const selection = window.getSelection();
  const range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
  const nodes = plainTextNodes(text);
  if (!range || !editor.contains(range.commonAncestorContainer)) {
    editor.append(...nodes);
    placeCaretAtEnd(editor);
    return;
  }
  range.deleteContents();
  const fragment = document.createDocumentFragment();
  fragment.append(...nodes);
  const last = nodes.at(-1);
  range.insertNode(fragment);
  if (last) placeCaretAfter(last);
}
