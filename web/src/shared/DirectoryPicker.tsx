import { ArrowUp, Folder } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { Button } from "./Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "./Dialog";
import { canGoUp, folderListingOf, type FolderListing } from "./DirectoryPickerListing";

export interface DirectoryPickerProps {
  open: boolean;
  /** Where the listing starts; the home folder by default. */
  initialPath?: string;
  onClose: () => void;
  onPick: (path: string) => void;
  /** Lists one folder on the server's machine (the answer of the folder-listing route). */
  listFolder: (path: string) => Promise<unknown>;
}

type Listing = { state: "loading" } | { state: "failed" } | { state: "shown"; listing: FolderListing };

/** The folder picker dialog: walks the server's folders and hands the chosen one back. */
export default function DirectoryPicker({ open, initialPath = "~", onClose, onPick, listFolder }: DirectoryPickerProps) {
  const [shown, setShown] = useState<Listing>({ state: "loading" });
  const [current, setCurrent] = useState<FolderListing | null>(null);
  const request = useRef(0);

  const list = async (path: string) => {
    const mine = ++request.current;
    setShown({ state: "loading" });
    try {
      const listing = folderListingOf(await listFolder(path));
      if (mine !== request.current) return;
      setCurrent(listing);
      setShown({ state: "shown", listing });
    } catch {
      if (mine === request.current) setShown({ state: "failed" });
    }
  };

  useEffect(() => {
    if (!open) return;
    setCurrent(null);
    void list(initialPath || "~");
    // Opening lists the starting folder once; the path given later does not restart it.
  }, [open]);

  const loading = shown.state === "loading";
  const path = current?.path ?? "";

  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogContent aria-describedby={undefined} className="max-w-md">
        <DialogHeader title="选择工作目录" />
        <div className="flex items-center gap-2 border-b border-border-hairline px-5 py-2.5">
          <Button
            size="icon"
            variant="ghost"
            aria-label="返回上级"
            title="返回上级"
            disabled={loading || !canGoUp(current)}
            onClick={() => current?.parent && void list(current.parent)}
          >
            <ArrowUp aria-hidden size={15} />
          </Button>
          <div className="min-w-0 flex-1 truncate font-mono text-[12px] text-ink-2" title={path}>
            {path || "加载中…"}
          </div>
        </div>
        <div className="h-[300px] overflow-y-auto p-1.5" role="list" aria-label="子目录">
          {shown.state === "loading" && <div className="px-3 py-6 text-center text-[12px] text-ink-4">加载中…</div>}
          {shown.state === "failed" && <div className="px-3 py-6 text-center text-[12px] text-err">无法读取目录</div>}
          {shown.state === "shown" && shown.listing.folders.length === 0 && (
            <div className="px-3 py-6 text-center text-[12px] text-ink-4">没有子目录</div>
          )}
          {shown.state === "shown" &&
            shown.listing.folders.map((folder) => (
              <button
                key={folder.path}
                type="button"
                role="listitem"
                onClick={() => void list(folder.path)}
                className="ui-interactive flex w-full items-center gap-2 rounded-sm px-2.5 py-1.5 text-left text-[13px] text-ink-2 hover:bg-bg-hover"
              >
                <Folder aria-hidden size={14} className="shrink-0 text-ink-4" />
                <span className="truncate">{folder.name}</span>
              </button>
            ))}
        </div>
        <DialogFooter>
          <Button variant="ghost" onClick={onClose}>
            取消
          </Button>
          <Button
            variant="primary"
            disabled={loading || path === ""}
            onClick={() => {
              onPick(path);
              onClose();
            }}
          >
            选定此目录
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
