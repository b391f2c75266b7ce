import { lazy, StrictMode, Suspense } from "react";
import { createRoot } from "react-dom/client";
import "../styles/index.css";
import { initTheme } from "../theme/themeMode";
import { ErrorBoundary } from "../shared/ErrorBoundary";
import { connectServer } from "./connectServer";
import { isInShell } from "../shell/platform";
import { readPreviewToken } from "./previewToken";
import { ReloadScreen } from "./ReloadScreen";
import { applyServerSettings } from "./serverSettings";

// One request for the frame's chunk, started while the page still waits for the server.
let appFrameModule: Promise<typeof import("../frame/AppFrame")> | undefined;
const loadAppFrame = () => (appFrameModule ??= import("../frame/AppFrame"));
const AppFrame = lazy(loadAppFrame);
const PreviewPage = lazy(() => import("./PreviewPage"));

function mount(previewToken: string | null): void {
  const rootElement = document.getElementById("root");
  if (!rootElement) throw new Error("index.html has no #root element");
  createRoot(rootElement).render(
    <StrictMode>
      <ErrorBoundary logPrefix="[ErrorBoundary] 渲染异常:" fallback={ReloadScreen}>
        <Suspense fallback={null}>{previewToken ? <PreviewPage token={previewToken} /> : <AppFrame />}</Suspense>
      </ErrorBoundary>
    </StrictMode>,
  );
}

async function start(): Promise<void> {
  try {
    initTheme();
  } catch (error) {
    console.error("[main] initTheme 失败:", error);
  }
  const previewToken = readPreviewToken(window.location.search);
  // A failed load shows when the frame mounts, through the error boundary.
  if (!previewToken) loadAppFrame().catch(() => undefined);
  if (isInShell()) await connectServer();
  void applyServerSettings();
  mount(previewToken);
}

void start();
