import { useEffect } from "react";
import { typingIn } from "../../shared/typingTarget";
import { fileTabStore } from "../../stores/fileTabStore";

/** Window-wide keys of the workbench: Escape hides the tree, Ctrl/⌘+W closes the active tab (or the panel). */
export function useWorkbenchKeys(): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented || typingIn(event.target)) return;
      const { showTree, activeTab } = fileTabStore.getState();
      if (event.key === "Escape" && showTree) {
        event.preventDefault();
        fileTabStore.setShowTree(false);
      } else if ((event.ctrlKey || event.metaKey) && !event.shiftKey && event.key.toLowerCase() === "w") {
        event.preventDefault();
        if (activeTab !== null) fileTabStore.closeTab(activeTab);
        else fileTabStore.close();
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);
}
