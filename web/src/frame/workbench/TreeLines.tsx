// The tree's entries below its root: one line per entry of the open folders, of which only the
// lines in view are drawn. One line takes Tab; the arrows, Home and End move the focus.

import { ChevronDown, ChevronRight, Folder } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState, type KeyboardEvent, type RefObject } from "react";
import { cn } from "../../shared/cn";
import { ROW_INDEX, useWindowedRows } from "../../shared/useWindowedRows";
import { fileTabStore } from "../../stores/fileTabStore";
import { fileExtension, fileTypeOf } from "../../stores/fileTypes";
import { FileTypeIcon } from "../../viewers/FileTypeIcon";
import { CopyPathButton } from "./CopyPathButton";
import type { FileTreeState } from "./useFileTree";
import { treeKeyAction, treeRows, type TreeEntry, type TreeRow } from "./treeModel";
import { DisplayName } from "../../shared/DisplayName";

const ROW_PX = 26;

/** A folder's line toggles it, a file's opens the file. */
const activate = (tree: FileTreeState, entry: TreeEntry) => (entry.is_dir ? tree.toggle(entry.path) : fileTabStore.openFile(entry.path));
const indent = (depth: number) => ({ paddingLeft: 8 + depth * 18 });

interface RowProps {
  row: TreeRow;
  index: number;
  tree: FileTreeState;
  activePath: string | null;
  /** The row that takes the focus when Tab enters the tree. */
  tabStop: boolean;
  copied: string | null;
  onCopy(path: string): void;
}

function Row({ row, index, tree, activePath, tabStop, copied, onCopy }: RowProps) {
  const place = { [ROW_INDEX]: index };
  if (row.kind === "loading") {
    return (
      <div {...place} aria-hidden className="flex h-[26px] items-center text-[12px] text-ink-4" style={{ paddingLeft: 12 + row.depth * 14 }}>
        加载中…
      </div>
    );
  }
  const { entry, depth, open } = row;
  const active = entry.path === activePath;
  const Chevron = open ? ChevronDown : ChevronRight;
  return (
    <div
      {...place}
      role="treeitem"
      aria-level={depth + 1}
      aria-posinset={row.position}
      aria-setsize={row.siblings}
      aria-expanded={entry.is_dir ? open : undefined}
      aria-busy={entry.is_dir && tree.loading.has(entry.path) ? true : undefined}
      aria-selected={active}
      tabIndex={tabStop ? 0 : -1}
      data-tree-path={entry.path}
      data-active={active || undefined}
      className={cn(
        "group/row flex h-[26px] cursor-pointer items-center gap-1 pr-2 text-[12.5px] text-ink-2 outline-none hover:bg-bg-hover focus-visible:bg-bg-hover",
        active && "bg-accent-soft text-ink",
      )}
      style={indent(depth)}
      onClick={() => activate(tree, entry)}
    >
      {entry.is_dir ? <Chevron size={13} className="shrink-0 text-ink-4" aria-hidden /> : <span className="w-[13px] shrink-0" />}
      {entry.is_dir ? (
        <Folder size={14} className="shrink-0 text-ink-3" aria-hidden />
      ) : (
        <FileTypeIcon type={fileTypeOf(entry.path)?.type ?? null} extension={fileExtension(entry.path)} className="shrink-0 text-ink-3" />
      )}
      <DisplayName className="truncate" name={entry.name} withTooltip />
      <CopyPathButton path={entry.path} name={entry.name} copied={copied === entry.path} onCopy={onCopy} withText revealOnRow />
    </div>
  );
}

interface TreeLinesProps {
  tree: FileTreeState;
  root: string;
  scroller: RefObject<HTMLDivElement>;
  activePath: string | null;
  copied: string | null;
  onCopy(path: string): void;
}

/** The entries below the root, of which only those in view are drawn; arrows move the focus. */
export function TreeLines({ tree, root, scroller, activePath, copied, onCopy }: TreeLinesProps) {
  const { loaded, expanded, loading, searching, matches } = tree;
  const rows = useMemo(
    () => treeRows({ root, loaded, expanded, loading, matches: searching ? matches : null }),
    [root, loaded, expanded, loading, searching, matches],
  );
  const box = useRef<HTMLDivElement>(null);
  const windowed = useWindowedRows({
    count: rows.length,
    scroller,
    estimate: ROW_PX,
    overscan: 10,
    start: box,
    getKey: useCallback((index: number) => keyOf(rows[index], index), [rows]),
  });
  const [focusPath, setFocusPath] = useState<string | null>(null);

  const indexOf = (path: string | null) => (path === null ? -1 : rows.findIndex((row) => row.kind === "entry" && row.entry.path === path));
  const tabStop = [indexOf(focusPath), indexOf(activePath), rows.findIndex((row) => row.kind === "entry")].find((index) => index >= 0) ?? -1;

  // The active file's row is scrolled into view whenever it, the listings or the expansions change.
  const { virtualizer } = windowed;
  useEffect(() => {
    const index = indexOf(activePath);
    if (index >= 0) virtualizer.scrollToIndex(index, { align: "auto" });
  }, [activePath, loaded, expanded]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const target = event.target as HTMLElement;
    const at = Number(target.getAttribute(ROW_INDEX));
    const row = rows[at];
    const action = target.getAttribute("role") === "treeitem" ? treeKeyAction(rows, at, event.key, searching) : null;
    if (action === null || row?.kind !== "entry") return;
    event.preventDefault();
    if (action.act === "focus") windowed.focusRow(action.line);
    else if (action.act === "toggle") tree.toggle(row.entry.path);
    else if (action.act === "activate") activate(tree, row.entry);
  };

  return (
    <div
      ref={box}
      role="tree"
      aria-label="文件"
      className="relative"
      style={{ height: windowed.total }}
      onKeyDown={onKeyDown}
      onFocus={(event) => {
        windowed.focusTracking.onFocus(event);
        const path = (event.target as HTMLElement).getAttribute("data-tree-path");
        if (path !== null) setFocusPath(path);
      }}
      onBlur={windowed.focusTracking.onBlur}
    >
      {windowed.items.map((item) => {
        const row = rows[item.index];
        return (
          row && (
            <div key={item.key} className="absolute left-0 top-0 w-full" style={{ transform: `translateY(${item.start - windowed.offset}px)` }}>
              <Row row={row} index={item.index} tree={tree} activePath={activePath} tabStop={item.index === tabStop} copied={copied} onCopy={onCopy} />
            </div>
          )
        );
      })}
    </div>
  );
}

const keyOf = (row: TreeRow | undefined, index: number) => (row === undefined ? index : row.kind === "entry" ? row.entry.path : `loading:${row.folder}`);
