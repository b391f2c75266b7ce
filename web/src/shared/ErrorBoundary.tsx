import { Component, type ErrorInfo, type ReactNode } from "react";

export interface RenderFailure {
  error: unknown;
  /** Renders the children again. */
  retry: () => void;
}

export interface ErrorBoundaryProps {
  /** The start of the console line that reports a failure, e.g. "[ErrorBoundary] 渲染异常:". */
  logPrefix: string;
  /** A change of it renders the children again. */
  resetKey?: string;
  /** What stands in place of the children after rendering them threw. */
  fallback: (failure: RenderFailure) => ReactNode;
  children: ReactNode;
}

interface State {
  failed: boolean;
  error: unknown;
  resetKey: string | undefined;
}

/** Catches what rendering below it throws and shows the fallback instead. */
export class ErrorBoundary extends Component<ErrorBoundaryProps, State> {
  state: State = { failed: false, error: null, resetKey: this.props.resetKey };

  static getDerivedStateFromError(error: unknown): Partial<State> {
    return { failed: true, error };
  }

  static getDerivedStateFromProps(props: ErrorBoundaryProps, state: State): Partial<State> | null {
    return props.resetKey === state.resetKey ? null : { failed: false, error: null, resetKey: props.resetKey };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(this.props.logPrefix, error, info.componentStack);
  }

  private readonly retry = () => this.setState({ failed: false, error: null });

  render() {
    if (!this.state.failed) return this.props.children;
    return this.props.fallback({ error: this.state.error, retry: this.retry });
  }
}
