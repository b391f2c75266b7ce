import { Button } from "../shared/Button";
import type { RenderFailure } from "../shared/ErrorBoundary";

function errorText(error: unknown): string {
  return error instanceof Error ? error.message || String(error) : String(error);
}

/** Stands instead of a blank page when rendering the page threw: the error and a reload. */
export function ReloadScreen({ error }: RenderFailure) {
  return (
    <div role="alert" className="flex h-full flex-col items-center justify-center gap-4 bg-bg p-6 text-ink">
      <h1 className="text-[17px] font-semibold">界面渲染出错</h1>
      <pre className="max-h-[160px] w-full max-w-[560px] overflow-auto whitespace-pre-wrap break-words rounded-md border border-border bg-bg-sunk p-3 font-mono text-[12px] text-ink-2">
        {errorText(error)}
      </pre>
      <Button variant="primary" onClick={() => window.location.reload()}>
        重新加载
      </Button>
    </div>
  );
}
