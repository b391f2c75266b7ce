// The workbench's file tree: the root row, the folders and files below it with
// their copy buttons, the search field and the refresh button.

import { Check, ChevronDown, ChevronRight, Copy, Folder, FolderOpen, RefreshCw, Search } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { cn } from "../../shared/cn";
import { copyText } from "../../shared/clipboard";
import { fileTabStore, useFileTabStore } from "../../stores/fileTabStore";
import { baseName, fileExtension, fileTypeOf } from "../../stores/fileTypes";
import { FileTypeIcon } from "../../viewers/FileTypeIcon";
import type { FileTreeState } from "./useFileTree";
import type { TreeEntry } from "./treeModel";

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

function CopyButton({ path, name, copied, onCopy, withText }: { path: string; name: string; copied: boolean; onCopy(path: string): void; withText: boolean }) {
  return (
    <button
      type="button"
      title="复制路径"
      aria-label={`复制 ${name} 的路径`}
      className="ml-auto flex shrink-0 items-center gap-1 rounded-xs px-1 text-[11px] text-ink-4 opacity-0 hover:bg-bg-hover hover:text-ink-2 focus:opacity-100 group-hover/row:opacity-100 data-[copied]:opacity-100"
      data-copied={copied || undefined}
      onClick={(event) => {
        event.stopPropagation();
        onCopy(path);
      }}
    >
      {copied ? <Check size={12} aria-hidden /> : <Copy size={12} aria-hidden />}
      {copied && withText && "已复制"}
    </button>
  );
}

const indent = (depth: number) => ({ paddingLeft: 8 + depth * 18 });

interface RowsProps {
  tree: FileTreeState;
  folder: string;
  depth: number;
  activePath: string | null;
  copied: string | null;
  onCopy(path: string): void;
}

function Rows({ tree, folder, depth, activePath, copied, onCopy }: RowsProps) {
  const entries = tree.loaded.get(folder);
  if (!entries) {
    return tree.loading.has(folder) ? (
      <div className="py-1 text-[12px] text-ink-4" style={{ paddingLeft: 12 + depth * 14 }}>
        加载中…
      </div>
    ) : null;
  }
  const shown = tree.searching ? entries.filter((entry) => tree.matches.has(entry.path)) : entries;
  return (
    <>
      {shown.map((entry) => (
        <Row key={entry.path} entry={entry} tree={tree} depth={depth} activePath={activePath} copied={copied} onCopy={onCopy} />
      ))}
    </>
  );
}

function Row({ entry, tree, depth, activePath, copied, onCopy }: Omit<RowsProps, "folder"> & { entry: TreeEntry }) {
  const open = entry.is_dir && (tree.expanded.has(entry.path) || tree.searching);
  const active = entry.path === activePath;
  const act = () => (entry.is_dir ? tree.toggle(entry.path) : fileTabStore.openFile(entry.path));
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget || (event.key !== "Enter" && event.key !== " ")) return;
    event.preventDefault();
    act();
  };
  const Chevron = open ? ChevronDown : ChevronRight;
  return (
    <>
      <div
        role="treeitem"
        aria-expanded={entry.is_dir ? open : undefined}
        aria-selected={active}
        tabIndex={0}
        data-tree-path={entry.path}
        data-active={active || undefined}
        className={cn(
          "group/row flex h-[26px] cursor-pointer items-center gap-1 pr-2 text-[12.5px] text-ink-2 outline-none hover:bg-bg-hover focus-visible:bg-bg-hover",
          active && "bg-accent-soft text-ink",
        )}
        style={indent(depth)}
        onClick={act}
        onKeyDown={onKeyDown}
      >
        {entry.is_dir ? <Chevron size={13} className="shrink-0 text-ink-4" aria-hidden /> : <span className="w-[13px] shrink-0" />}
        {entry.is_dir ? (
          <Folder size={14} className="shrink-0 text-ink-3" aria-hidden />
        ) : (
          <FileTypeIcon type={fileTypeOf(entry.path)?.type ?? null} extension={fileExtension(entry.path)} className="shrink-0 text-ink-3" />
        )}
        <span className="truncate" title={entry.name}>
          {entry.name}
        </span>
        <CopyButton path={entry.path} name={entry.name} copied={copied === entry.path} onCopy={onCopy} withText />
      </div>
      {open && <Rows tree={tree} folder={entry.path} depth={depth + 1} activePath={activePath} copied={copied} onCopy={onCopy} />}
    </>
  );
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

  useEffect(() => {
    if (activePath === null) return;
    list.current?.querySelector(`[data-tree-path="${CSS.escape(activePath)}"]`)?.scrollIntoView({ block: "nearest" });
  }, [activePath, tree.loaded, tree.expanded]);

  const rootName = root ? baseName(root.replace(/[\\/]+$/, "")) || root : "";
  const error = tree.error || copyError;
  return (
    <div className="flex h-full min-h-0 flex-col" data-file-tree="">
      <div className="flex h-9 shrink-0 items-center gap-1 border-b border-border-hairline px-2">
        <span className="min-w-0 flex-1 truncate text-[12px] font-medium text-ink-2" title={root ?? ""}>
          {rootName}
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
      <div ref={list} role="tree" aria-label="文件" className="min-h-0 flex-1 overflow-y-auto py-1">
        {root === null ? (
          <div className="px-3 py-1 text-[12px] text-ink-4">加载中…</div>
        ) : (
          root !== "" && (
            <>
              <div className="group/row flex h-[26px] items-center gap-1.5 px-2 text-[12.5px] font-medium text-ink-2" title={root}>
                <FolderOpen size={14} className="shrink-0 text-ink-3" aria-hidden />
                <span className="truncate">{rootName}</span>
                <CopyButton path={root} name={rootName} copied={copied === root} onCopy={(path) => void copy(path)} withText={false} />
              </div>
              <Rows tree={tree} folder={root} depth={0} activePath={activePath} copied={copied} onCopy={(path) => void copy(path)} />
            </>
          )
        )}
      </div>
    </div>
  );
}
