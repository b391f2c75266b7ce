// The "@" mention and "/" command triggers, read from the text before the caret.

export type Trigger =
  | { kind: "mention"; query: string; start: number }
  | { kind: "command"; query: string; start: number };

// A trigger starts the text or follows white space and runs up to the caret.
const MENTION = /(^|\s)([@＠])([^\s@＠]*)$/;
const COMMAND = /(^|\s)([/／])([a-z]*)$/;

/** The open trigger of the text before the caret, or null; `start` is where its "@" or "/" stands. */
export function detectTrigger(beforeCaret: string): Trigger | null {
  const mention = MENTION.exec(beforeCaret);
  if (mention) return { kind: "mention", query: mention[3] ?? "", start: mention.index + (mention[1] ?? "").length };
  const command = COMMAND.exec(beforeCaret);
  if (command) return { kind: "command", query: command[3] ?? "", start: command.index + (command[1] ?? "").length };
  return null;
}
