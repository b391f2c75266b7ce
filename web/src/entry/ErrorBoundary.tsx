import { Component, type ErrorInfo, type ReactNode } from "react";
import { Button } from "../shared/Button";

interface ErrorBoundaryProps {
  children: ReactNode;
}

interface ErrorBoundaryState {
  error: unknown;
  failed: boolean;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message || String(error) : String(error);
}

/** Shows a reload screen instead of a blank page when rendering below it throws. */
export class ErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  state: ErrorBoundaryState = { error: null, failed: false };

  static getDerivedStateFromError(error: unknown): ErrorBoundaryState {
    return { error, failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error("[ErrorBoundary] 渲染异常:", error, info.componentStack);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    return (
      <div role="alert" className="flex h-full flex-col items-center justify-center gap-4 bg-bg p-6 text-ink">
        <h1 className="text-[17px] font-semibold">界面渲染出错</h1>
        <pre className="max-h-[160px] w-full max-w-[560px] overflow-auto whitespace-pre-wrap break-words rounded-md border border-border bg-bg-sunk p-3 font-mono text-[12px] text-ink-2">
          {errorText(this.state.error)}
        </pre>
        <Button variant="primary" onClick={() => window.location.reload()}>
          重新加载
        </Button>
      </div>
    );
  }
}
