// The files of the whole conversation in a floating panel beside the rail.

import { X } from "lucide-react";
import { useEffect, useRef, type RefObject } from "react";
import { fileTabStore } from "../stores/fileTabStore";
import { baseName, fileExtension, fileTypeOf } from "../stores/fileTypes";
import { FileTypeIcon } from "../viewers/FileTypeIcon";
import { DisplayName } from "../shared/DisplayName";

export interface ArtifactsPanelProps {
  open: boolean;
  paths: string[];
  onClose(): void;
}

const STAGGERED_ROWS = 10;
const ROW_DELAY_MS = 20;

/** Closes on a press outside the panel; the rail's own buttons switch panels themselves. */
function useOutsidePress(open: boolean, panel: RefObject<HTMLElement>, onClose: () => void): void {
  useEffect(() => {
    if (!open) return;
    const onPress = (event: PointerEvent) => {
      const target = event.target as Element | null;
      if (!target || panel.current?.contains(target) || target.closest("[data-utility-rail]")) return;
      onClose();
    };
    document.addEventListener("pointerdown", onPress);
    return () => document.removeEventListener("pointerdown", onPress);
  }, [open, panel, onClose]);
}

export default function ArtifactsPanel({ open, paths, onClose }: ArtifactsPanelProps) {
  const panel = useRef<HTMLElement>(null);
  useOutsidePress(open, panel, onClose);
  if (!open) return null;
  return (
    <aside
      ref={panel}
      aria-label="本会话产物"
      className="absolute right-12 top-2 z-30 flex max-h-[70vh] w-[300px] flex-col rounded-lg border border-border bg-bg-elev shadow-lg"
      data-artifacts-panel=""
    >
      <header className="flex h-10 shrink-0 items-center gap-1 border-b border-border-hairline px-3 text-[13px] font-medium text-ink-2">
        本会话产物
        <span className="text-ink-4">({paths.length})</span>
        <button type="button" aria-label="关闭" className="ml-auto rounded-xs p-1 text-ink-4 hover:bg-bg-hover" onClick={onClose}>
          <X size={14} />
        </button>
      </header>
      {paths.length === 0 ? (
        <p className="px-3 py-4 text-[12.5px] text-ink-4">本会话暂无产物</p>
      ) : (
        <ul className="min-h-0 overflow-y-auto py-1">
          {paths.map((path, index) => (
            <li key={path} className={index < STAGGERED_ROWS ? "animate-overlay-in" : undefined} style={index < STAGGERED_ROWS ? { animationDelay: `${index * ROW_DELAY_MS}ms`, animationFillMode: "both" } : undefined}>
              <button
                type="button"
                title={path}
                className="flex w-full items-center gap-2 px-3 py-1.5 text-left hover:bg-bg-hover"
                onClick={() => {
                  fileTabStore.openFile(path, { hideTree: true });
                  onClose();
                }}
              >
                <FileTypeIcon type={fileTypeOf(path)?.type ?? null} extension={fileExtension(path)} className="shrink-0 text-ink-4" />
                <span className="min-w-0">
                  <DisplayName className="block truncate text-[12.5px] text-ink-2" name={baseName(path)} />
                  <DisplayName className="block truncate text-[11px] text-ink-4" name={path} />
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </aside>
  );
}
