import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { answerText, finishedAnswer } from "./model/finishedAnswer";
import type { ChatMessage } from "./model/types";

/**
 * A polite live region beside the transcript: a screen reader reads each streamed answer once,
 * when it is complete, rather than every piece of it as it arrives. It lies outside the page's
 * root, so that a modal layer, which hides the page, leaves it heard.
 */
export function AnswerAnnouncer({ messages }: { messages: readonly ChatMessage[] }) {
  const [spoken, setSpoken] = useState("");
  const before = useRef(messages);
  useEffect(() => {
    const finished = finishedAnswer(before.current, messages);
    before.current = messages;
    if (finished) setSpoken(answerText(finished));
  }, [messages]);
  return createPortal(
    <div role="status" aria-live="polite" className="sr-only" data-answer-announcer="">
      {spoken}
    </div>,
    document.body,
  );
}
