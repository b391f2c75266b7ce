import { lazy, Suspense } from "react";
import { LinesSkeleton } from "../../viewers/ViewerStates";

const CodeViewer = lazy(() => import("../../viewers/CodeViewer"));
const MarkdownViewer = lazy(() => import("../../viewers/MarkdownViewer"));

export interface SkillFileViewProps {
  path: string;
  /** Markdown ("md" files) or code. */
  kind: "markdown" | "code";
  /** Changes after every save, so that no text read before it is shown. */
  revision: number;
}

/** A skill file in the file viewers; the dialog edits it its own way. */
export function SkillFileView({ path, kind, revision }: SkillFileViewProps) {
  return (
    <div data-skill-file-view={kind} className="h-full min-h-0">
      <Suspense fallback={<LinesSkeleton label="加载中…" />}>
        {kind === "markdown" ? <MarkdownViewer path={path} revision={revision} /> : <CodeViewer path={path} revision={revision} readOnly />}
      </Suspense>
    </div>
  );
}
