// The workbench's file tree: the root row, the folders and files below it with
// their copy buttons, the search field and the refresh button.

import { FolderOpen, RefreshCw, Search } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { copyText } from "../../shared/clipboard";
import { useFileTabStore } from "../../stores/fileTabStore";
import { baseName } from "../../stores/fileTypes";
import type { FileTreeState } from "./useFileTree";
import { CopyPathButton } from "./CopyPathButton";
import { TreeLines } from "./TreeLines";
import { withVisibleControls } from "../../shared/bidiMarks";
import { DisplayName } from "../../shared/DisplayName";

const COPIED_MS = 1_200;
export const COPY_FAILED_TEXT = "无法复制路径";

function useCopyPath(showError: (text: string) => void) {
  const [copied, setCopied] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(timer.current), []);
  const copy = async (path: string) => {
    if (!(await copyText(path))) return showError(COPY_FAILED_TEXT);
    showError("");
    setCopied(path);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setCopied(null), COPIED_MS);
  };
  return { copied, copy };
}

function SearchField({ tree, onHide }: { tree: FileTreeState; onHide(): void }) {
  return (
    <div className="border-b border-border-hairline px-2 py-1.5">
      <input
        autoFocus
        aria-label="搜索文件"
        placeholder="搜索文件"
        className="h-7 w-full rounded-sm border border-border bg-bg px-2 text-[12.5px] text-ink outline-none focus:border-accent"
        value={tree.searchText}
        onChange={(event) => tree.setSearchText(event.target.value)}
        onKeyDown={(event) => {
          if (event.key !== "Escape") return;
          event.preventDefault();
          event.stopPropagation();
          if (tree.searchText !== "") tree.setSearchText("");
          else onHide();
        }}
      />
    </div>
  );
}

export function FileTree({ tree }: { tree: FileTreeState }) {
  const activePath = useFileTabStore((s) => s.activeTab);
  const [searchShown, setSearchShown] = useState(false);
  const [copyError, setCopyError] = useState("");
  const { copied, copy } = useCopyPath(setCopyError);
  const list = useRef<HTMLDivElement>(null);
  const { root } = tree;

  const hideSearch = () => {
    setSearchShown(false);
    tree.setSearchText("");
  };

  const rootName = root ? baseName(root.replace(/[\\/]+$/, "")) || root : "";
  const error = tree.error || copyError;
  return (
    <div className="flex h-full min-h-0 flex-col" data-file-tree="">
      <div className="flex h-9 shrink-0 items-center gap-1 border-b border-border-hairline px-2">
        <span className="min-w-0 flex-1 truncate text-[12px] font-medium text-ink-2" title={withVisibleControls(root ?? "")}>
          <DisplayName name={rootName} />
        </span>
        <button
          type="button"
          title="搜索文件"
          aria-label="搜索文件"
          aria-pressed={searchShown}
          className="rounded-xs p-1 text-ink-4 hover:bg-bg-hover hover:text-ink-2"
          onClick={() => (searchShown ? hideSearch() : setSearchShown(true))}
        >
          <Search size={13} aria-hidden />
        </button>
        <button
          type="button"
          title="刷新文件列表和已打开内容"
          aria-label="刷新文件列表和已打开内容"
          disabled={tree.rootLoading}
          className="rounded-xs p-1 text-ink-4 hover:bg-bg-hover hover:text-ink-2 disabled:opacity-50"
          onClick={() => void tree.refresh()}
        >
          <RefreshCw size={13} className={tree.rootLoading ? "animate-spin" : undefined} aria-hidden />
        </button>
      </div>
      {searchShown && <SearchField tree={tree} onHide={hideSearch} />}
      {error && (
        <p role="alert" className="px-3 py-1.5 text-[12px] text-red-600">
          {error}
        </p>
      )}
      <div ref={list} className="relative min-h-0 flex-1 overflow-y-auto py-1">
        {root === null ? (
          <div className="px-3 py-1 text-[12px] text-ink-4">加载中…</div>
        ) : (
          root !== "" && (
            <>
              <div className="flex h-[26px] items-center gap-1.5 px-2 text-[12.5px] font-medium text-ink-2" title={withVisibleControls(root)}>
                <FolderOpen size={14} className="shrink-0 text-ink-3" aria-hidden />
                <DisplayName className="truncate" name={rootName} />
                <CopyPathButton path={root} name={rootName} copied={copied === root} onCopy={(path) => void copy(path)} withText={false} />
              </div>
              <TreeLines tree={tree} root={root} scroller={list} activePath={activePath} copied={copied} onCopy={(path) => void copy(path)} />
            </>
          )
        )}
      </div>
    </div>
  );
}
