// The composer's "/" commands.

export interface ComposerCommand {
  name: string;
  title: string;
  description: string;
  /** The text that replaces the trigger. */
  insert: string;
}

export const COMMANDS: readonly ComposerCommand[] = [
  {
    name: "goal",
    title: "设定并启动目标",
    description: "在后面写下目标描述（可含 验证/约束/边界/完成条件 等），回车即自动开跑",
    insert: "/goal ",
  },
];

/** The commands whose name or title contains the query. */
export function matchingCommands(query: string): ComposerCommand[] {
  return COMMANDS.filter((command) => command.name.includes(query) || command.title.includes(query));
}
