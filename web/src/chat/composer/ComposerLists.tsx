import { FileText } from "lucide-react";
import type { RefObject } from "react";
import { SuggestionList } from "./SuggestionList";
import type { useSuggestions } from "./useSuggestions";

export interface ComposerListsProps {
  anchor: RefObject<HTMLElement | null>;
  suggestions: ReturnType<typeof useSuggestions>;
  workDir: string;
}

const parentOf = (relPath: string) => relPath.split("/").slice(0, -1).join("/");

/** The file list of an "@" trigger and the command list of a "/" trigger. */
export function ComposerLists({ anchor, suggestions, workDir }: ComposerListsProps) {
  const { trigger } = suggestions;
  // Both lists follow the same selection and close the same way.
  const listState = {
    anchor,
    selected: suggestions.selected,
    onPick: suggestions.pick,
    onHover: suggestions.setSelected,
    onClose: suggestions.close,
  };
  if (trigger?.kind === "mention") {
    const emptyText = !workDir
      ? "请先在下方选择工作目录"
      : suggestions.filesQuery === null
        ? "加载中…"
        : suggestions.filesQuery !== ""
          ? "无匹配文件"
          : "该目录暂无文件";
    return (
      <SuggestionList
        width={288}
        heading="工作目录文件"
        entries={suggestions.files.map((entry) => ({
          key: entry.path,
          content: (
            <span className="flex min-w-0 flex-1 items-center gap-2">
              <FileText aria-hidden size={13} className="shrink-0 text-ink-4" />
              <span className="truncate text-ink">{entry.name}</span>
              <span className="ml-auto truncate text-[11px] text-ink-4">{parentOf(entry.rel_path)}</span>
            </span>
          ),
        }))}
        emptyText={emptyText}
        {...listState}
      />
    );
  }
  if (trigger?.kind === "command" && suggestions.commands.length > 0) {
    return (
      <SuggestionList
        width={320}
        heading="命令"
        entries={suggestions.commands.map((command) => ({
          key: command.name,
          content: (
            <span className="min-w-0 flex-1">
              <span className="block text-ink">
                <span className="font-mono">/{command.name}</span> {command.title}
              </span>
              <span className="block text-[11px] text-ink-4">{command.description}</span>
            </span>
          ),
        }))}
        emptyText=""
        {...listState}
      />
    );
  }
  return null;
}
