// The viewer of a file tab, picked by the tab's file type and viewer mode, and made anew
// for every revision of the file.

import { lazy, Suspense } from "react";
import type { FileTab } from "../stores/fileTabs";
import { LinesSkeleton } from "./ViewerStates";

const CodeViewer = lazy(() => import("./CodeViewer"));
const MarkdownViewer = lazy(() => import("./MarkdownViewer"));
const ImageViewer = lazy(() => import("./ImageViewer"));
const MediaViewer = lazy(() => import("./MediaViewer"));
const InlineVisualization = lazy(() => import("./visualization/InlineVisualization"));
const InfographicVisualization = lazy(() =>
  import("./infographic/InfographicVisualization").then((module) => ({ default: module.InfographicVisualization })),
);

const SOURCE_MODE_TYPES = new Set(["markdown", "html", "infographic"]);

export interface FileViewerProps {
  tab: FileTab;
  /** The tab's viewer mode; "source" shows a document's text. */
  mode: string | undefined;
  revision: number;
}

function ViewerFor({ tab, mode, revision }: FileViewerProps) {
  const { path, type } = tab;
  if (mode === "source" && SOURCE_MODE_TYPES.has(type)) return <CodeViewer path={path} revision={revision} />;
  switch (type) {
    case "markdown":
      return <MarkdownViewer path={path} revision={revision} />;
    case "image":
      return <ImageViewer path={path} />;
    case "infographic":
      return <InfographicVisualization path={path} workbench />;
    case "html":
      return <InlineVisualization path={path} workbench />;
    case "video":
    case "audio":
    case "pdf":
      return <MediaViewer path={path} type={type} />;
    default:
      return <CodeViewer path={path} revision={revision} />;
  }
}

export function FileViewer(props: FileViewerProps) {
  return (
    <Suspense fallback={<LinesSkeleton label="正在打开文件" />}>
      <ViewerFor key={`${props.tab.path}\n${props.revision}\n${props.mode ?? ""}`} {...props} />
    </Suspense>
  );
}
