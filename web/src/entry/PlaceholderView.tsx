import { useEffect } from "react";
import { installExternalLinkHandler } from "./externalLinks";
import { markWindowsChrome } from "./windowsChrome";

/** Stands where the application frame will be; sets up what the frame sets up on mount. */
export default function PlaceholderView() {
  useEffect(() => {
    markWindowsChrome();
    return installExternalLinkHandler();
  }, []);

  return (
    <main className="flex h-full flex-col items-center justify-center gap-2 bg-bg text-ink">
      <h1 className="text-2xl font-bold tracking-tight">Korvel</h1>
      <p className="text-sm text-ink-3">工作台正在准备中</p>
    </main>
  );
}
