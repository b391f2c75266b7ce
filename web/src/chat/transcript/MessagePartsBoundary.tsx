import type { ReactNode } from "react";
import { ErrorBoundary } from "../../shared/ErrorBoundary";
import type { DisplayPart } from "../model/displayParts";
import { plainTextOf } from "./plainParts";

export interface MessagePartsBoundaryProps {
  messageId: string;
  parts: readonly DisplayPart[];
  children: ReactNode;
}

/** Shows a message as plain text when one of its parts fails to render. */
export function MessagePartsBoundary({ messageId, parts, children }: MessagePartsBoundaryProps) {
  return (
    <ErrorBoundary
      logPrefix="[MessagePartsBoundary] 消息渲染异常:"
      resetKey={messageId}
      fallback={() => <div className="whitespace-pre-wrap text-[13.5px] text-ink-2">{plainTextOf(parts)}</div>}
    >
      {children}
    </ErrorBoundary>
  );
}
