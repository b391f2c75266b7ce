// The files an answer produced, as cards at its end; a click opens one in the workbench.

import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { baseName, fileExtension, fileTypeOf, formatSize } from "../../stores/fileTypes";
import { fileTabStore } from "../../stores/fileTabStore";
import { FileTypeIcon } from "../../viewers/FileTypeIcon";
import { withVisibleControls } from "../../shared/bidiMarks";
import { DisplayName } from "../../shared/DisplayName";

const SHOWN_CARDS = 6;

/** The file's size from the server; unknown while asked for and when the answer has none. */
function useFileSize(path: string): number | null {
  const [size, setSize] = useState<number | null>(null);
  useEffect(() => {
    const asking = new AbortController();
    apiClient.fileSize(path, asking.signal).then(setSize, () => undefined);
    return () => asking.abort();
  }, [path]);
  return size;
}

function typeLabel(path: string): string {
  const ext = fileExtension(path);
  return fileTypeOf(path)?.label ?? (ext !== "" ? ext.toUpperCase() : "文件");
}

function FileCard({ path }: { path: string }) {
  const size = useFileSize(path);
  const name = baseName(path);
  return (
    <button
      type="button"
      title={withVisibleControls(path)}
      aria-label={`打开 ${name}`}
      className="inline-flex w-[13.5rem] items-center gap-2 rounded-md border border-border bg-bg-elev px-2.5 py-1.5 text-left hover:bg-bg-hover"
      onClick={() => fileTabStore.openFile(path, { hideTree: true })}
      data-file-card=""
    >
      <FileTypeIcon type={fileTypeOf(path)?.type ?? null} extension={fileExtension(path)} size={16} className="shrink-0 text-ink-4" />
      <span className="min-w-0">
        <DisplayName className="block truncate text-[12.5px] text-ink-2" name={name} />
        <span className="block truncate text-[11px] text-ink-4">{size === null ? typeLabel(path) : `${typeLabel(path)} · ${formatSize(size)}`}</span>
      </span>
    </button>
  );
}

export function FileCards({ paths }: { paths: string[] }) {
  const rest = paths.length - SHOWN_CARDS;
  return (
    <section aria-label="产物" className="my-2" data-file-cards="">
      <h4 className="mb-1.5 text-[12px] font-medium text-ink-3">
        产物 <span className="text-ink-4">{paths.length}</span>
      </h4>
      <div className="flex flex-wrap items-center gap-2">
        {paths.slice(0, SHOWN_CARDS).map((path) => (
          <FileCard key={path} path={path} />
        ))}
        {rest > 0 && <span className="text-[12px] text-ink-4">+{rest} 个文件</span>}
      </div>
    </section>
  );
}
