import { Component, type ErrorInfo, type ReactNode } from "react";

export interface SectionErrorBoundaryProps {
  name: string;
  /** A change of it renders the section again. */
  resetKey: string;
  children: ReactNode;
}

interface State {
  failed: boolean;
  resetKey: string;
}

/** Keeps a failing part of the chat view from taking the view down with it. */
export class SectionErrorBoundary extends Component<SectionErrorBoundaryProps, State> {
  state: State = { failed: false, resetKey: this.props.resetKey };

  static getDerivedStateFromError(): Partial<State> {
    return { failed: true };
  }

  static getDerivedStateFromProps(props: SectionErrorBoundaryProps, state: State): Partial<State> | null {
    return props.resetKey === state.resetKey ? null : { failed: false, resetKey: props.resetKey };
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error(`[SectionErrorBoundary:${this.props.name}] 渲染异常:`, error, info.componentStack);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    return (
      <div className="flex items-center gap-2 rounded-md border border-border bg-bg-sunk px-3 py-2 text-[12.5px] text-ink-3">
        <span>{this.props.name}暂时无法显示，聊天仍可继续使用。</span>
        <button type="button" className="text-accent hover:underline" onClick={() => this.setState({ failed: false })}>
          重试
        </button>
      </div>
    );
  }
}
