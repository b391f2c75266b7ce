// The parameter table of an expanded step: labelled rows per tool.

import { anyArg, cut, isEmptyValue, listText, textArg, type Args } from "./argValues";

export interface ParamRow {
  label: string;
  value: string;
  /** Objects are shown as indented JSON in a monospace block. */
  mono: boolean;
}

export const LENGTH_LABEL = "长度";

type RowSpec = (args: Args) => ParamRow | null;

function shown(value: unknown, max?: number): ParamRow["value"] | null {
  if (isEmptyValue(value)) return null;
  if (typeof value === "string") return max === undefined ? value : cut(value, max);
  if (typeof value === "object") return JSON.stringify(value, null, 2);
  return String(value);
}

/** A row from the first present key of `keys`. */
const row =
  (label: string, keys: string[], max?: number): RowSpec =>
  (args) => {
    const value = anyArg(args, ...keys);
    const text = shown(value, max);
    return text === null ? null : { label, value: text, mono: typeof value === "object" };
  };

const fixed =
  (label: string, value: (args: Args) => string): RowSpec =>
  (args) => {
    const text = value(args);
    return text ? { label, value: text, mono: false } : null;
  };

const contentLength = (args: Args) => (typeof args.content === "string" ? `${args.content.length} 字符` : "");

function todoLines(args: Args): string {
  if (!Array.isArray(args.todos)) return "";
  const lines = args.todos.slice(0, 8).map((todo: unknown, index) => {
    const record = typeof todo === "object" && todo !== null ? (todo as Args) : {};
    const status = textArg(record, "status");
    const text = textArg(record, "content", "title") || JSON.stringify(todo);
    return `${index + 1}. ${status ? `[${status}] ` : ""}${text}`;
  });
  if (args.todos.length > 8) lines.push(`…共 ${args.todos.length} 项`);
  return lines.join("\n");
}

const ROWS: Readonly<Record<string, RowSpec[]>> = {
  file_read: [
    row("路径", ["path"]),
    (args) => (typeof args.offset === "number" && args.offset > 0 ? { label: "offset", value: String(args.offset), mono: false } : null),
    row("limit", ["limit"]),
  ],
  file_write: [
    row("路径", ["path"]),
    fixed("模式", (args) => textArg(args, "mode") || "write"),
    fixed(LENGTH_LABEL, (args) => shown(args._byteHint) ?? contentLength(args)),
  ],
  file_edit: [
    row("路径", ["path"]),
    row("全部替换", ["replace_all"]),
    row("查找", ["old_string"], 120),
    row("替换为", ["new_string"], 120),
  ],
  list_dir: [fixed("目录", (args) => textArg(args, "path", "dir") || "."), row("深度", ["depth"]), row("显示隐藏文件", ["show_hidden"])],
  code_run: [row("语言", ["language", "lang"]), row("工作目录", ["cwd"]), row("超时", ["timeout"]), row("后台运行", ["run_in_background"])],
  browser_action: [
    row("动作", ["action", "type"]),
    row("模式", ["mode"]),
    row("URL", ["url"]),
    row("选择器", ["selector"]),
    row("引用", ["ref"]),
    row("标签页", ["tab_id"]),
    row("文本", ["text", "value"]),
    fixed("步骤", (args) => (Array.isArray(args.steps) ? `${args.steps.length} 项` : "")),
  ],
  mcp_call: [row("服务", ["server", "server_id"]), row("工具", ["tool", "name"]), row("参数", ["arguments", "args"])],
  mcp_describe: [row("服务", ["server", "name"]), row("工具", ["tool"])],
  mcp_add_server: [row("名称", ["name"]), row("传输方式", ["transport"]), row("命令", ["command"]), row("URL", ["url"])],
  memory_save: [row("名称", ["name"]), row("类型", ["type"]), row("描述", ["description"]), row("内容", ["content"], 200)],
  long_term_save: [row("洞察", ["insight"])],
  memory_delete: [row("名称", ["name"])],
  memory_search: [row("查询", ["query", "q"])],
  memory_update: [row("内容", ["content", "text"], 300)],
  skill_import: [row("URL", ["url"])],
  tool_describe: [fixed("工具", (args) => listText(anyArg(args, "tools", "names", "name")))],
  todo_write: [fixed("事项", todoLines)],
  goal_update: [row("更新", ["updates"])],
  propose_goal: [
    row("标题", ["title"]),
    row("范围", ["scope"]),
    row("约束", ["constraints"]),
    row("停止条件", ["stop_conditions"]),
    row("成功标准", ["criteria"]),
  ],
  sop_save: [row("文件名", ["filename", "name"]), row("标题", ["title"]), fixed(LENGTH_LABEL, contentLength)],
  ask_user: [row("问题", ["question"]), row("选项", ["options"]), row("多选", ["multi"])],
  refresh_env: [],
};

const LONG_VALUE = 400;
const LONG_VALUE_CUT = 200;

function otherRows(args: Args): ParamRow[] {
  return Object.entries(args)
    .filter(([, value]) => !isEmptyValue(value))
    .slice(0, 4)
    .map(([key, value]) => {
      const text = typeof value === "string" ? value : JSON.stringify(value);
      return { label: key, value: text.length > LONG_VALUE ? cut(text, LONG_VALUE_CUT) : text, mono: typeof value === "object" };
    });
}

/** The rows of a tool's parameters; the length row is left out when the content preview is hidden. */
export function paramRows(name: string, args: Args, hideLength = false): ParamRow[] {
  const specs = ROWS[name];
  const rows = specs ? specs.map((spec) => spec(args)).filter((entry): entry is ParamRow => entry !== null) : otherRows(args);
  return hideLength ? rows.filter((entry) => entry.label !== LENGTH_LABEL) : rows;
}
