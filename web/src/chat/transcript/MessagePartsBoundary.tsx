import { Component, type ErrorInfo, type ReactNode } from "react";
import type { DisplayPart } from "../model/displayParts";
import { plainTextOf } from "./plainParts";

export interface MessagePartsBoundaryProps {
  messageId: string;
  parts: readonly DisplayPart[];
  children: ReactNode;
}

interface State {
  failed: boolean;
  messageId: string;
}

/** Shows a message as plain text when one of its parts fails to render. */
export class MessagePartsBoundary extends Component<MessagePartsBoundaryProps, State> {
  state: State = { failed: false, messageId: this.props.messageId };

  static getDerivedStateFromError(): Partial<State> {
    return { failed: true };
  }

  static getDerivedStateFromProps(props: MessagePartsBoundaryProps, state: State): Partial<State> | null {
    return props.messageId === state.messageId ? null : { failed: false, messageId: props.messageId };
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error("[MessagePartsBoundary] 消息渲染异常:", error, info.componentStack);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    return <div className="whitespace-pre-wrap text-[13.5px] text-ink-2">{plainTextOf(this.props.parts)}</div>;
  }
}
