import { FileText } from "lucide-react";
import { fileTabStore } from "../../stores/fileTabStore";
import { baseName } from "../model/filePaths";

/** The files an answer produced; a click opens one in the workbench. */
export function FileCards({ paths }: { paths: string[] }) {
  return (
    <div className="my-2 flex flex-wrap gap-2">
      {paths.map((path) => (
        <button
          key={path}
          type="button"
          title={path}
          className="inline-flex max-w-[16rem] items-center gap-1.5 rounded-md border border-border bg-bg-elev px-2.5 py-1.5 text-[12.5px] text-ink-2 hover:bg-bg-hover"
          onClick={() => fileTabStore.openFile(path)}
        >
          <FileText size={14} className="shrink-0 text-ink-4" />
          <span className="truncate">{baseName(path)}</span>
        </button>
      ))}
    </div>
  );
}
