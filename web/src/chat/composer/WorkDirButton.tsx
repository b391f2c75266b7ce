import { FolderOpen, X } from "lucide-react";
import { lazy, Suspense, useState } from "react";
import { apiClient } from "../../api";
import { pickDirectory } from "../../shell/pickDirectory";
import { isInShell } from "../../shell/platform";
import { Button } from "../../shared/Button";
import { fileTabStore } from "../../stores/fileTabStore";
import { workDirAria, workDirLabel, workDirTitle } from "./workDirLabel";
import { useWorkDir, workDirStore } from "./workDirStore";

const DirectoryPicker = lazy(() => import("../../shared/DirectoryPicker"));

/** The working folder of the open conversation: choose it, change it or clear it. */
export function WorkDirButton({ threadId }: { threadId: string | null }) {
  const workDir = useWorkDir((s) => s.workDir);
  const [pickerOpen, setPickerOpen] = useState(false);

  const choose = (path: string) => {
    void workDirStore.select(path, threadId);
    fileTabStore.openFiles();
  };
  const open = async () => {
    if (!isInShell()) return setPickerOpen(true);
    try {
      const path = await pickDirectory();
      if (path) choose(path);
    } catch {
      // A dialog that fails to open chooses nothing.
    }
  };

  return (
    <span className="inline-flex min-w-0 items-center">
      <Button size="sm" variant="ghost" title={workDirTitle(workDir)} aria-label={workDirAria(workDir)} onClick={() => void open()} className="min-w-0 max-w-[200px] shrink">
        <FolderOpen aria-hidden size={13} className="shrink-0" />
        <span className="truncate">{workDirLabel(workDir)}</span>
      </Button>
      {workDir && (
        <Button size="icon" variant="ghost" aria-label="清除工作目录" title="清除工作目录" onClick={() => void workDirStore.clear(threadId)} className="h-6 w-6">
          <X aria-hidden size={12} />
        </Button>
      )}
      {pickerOpen && (
        <Suspense fallback={null}>
          <DirectoryPicker
            open
            initialPath={workDir || "~"}
            onClose={() => setPickerOpen(false)}
            onPick={choose}
            listFolder={(path) => apiClient.fsList(path, false)}
          />
        </Suspense>
      )}
    </span>
  );
}
