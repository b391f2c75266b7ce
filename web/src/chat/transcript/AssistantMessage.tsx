import { MessagePrimitive, useAuiState, type ToolCallMessagePartProps } from "@assistant-ui/react";
import { createContext, useContext, useMemo } from "react";
import { useChatMessage } from "../ChatContext";
import { RenderWhole } from "../../shared/markdown/renderWhole";
import { StreamingMarkdown } from "../../shared/markdown/StreamingMarkdown";
import { displayMessage } from "../model/displayParts";
import type { AssistantMessage as AssistantRecord } from "../model/types";
import { useProcessedOpen } from "../steps/useProcessedOpen";
import { ActionBar } from "./ActionBar";
import { MessagePartsBoundary } from "./MessagePartsBoundary";
import { SpecialPart } from "./SpecialPart";
import { ShareCheck, useShareSelectable } from "../share/ShareCheck";
import { resolveApiUrl } from "../../api/apiBase";

interface PartsState {
  streaming: boolean;
  groupsOpen: boolean;
  toggleGroups: () => void;
}

const PartsStateContext = createContext<PartsState>({ streaming: false, groupsOpen: false, toggleGroups: () => undefined });

function AnswerText({ text }: { text: string }) {
  const { streaming } = useContext(PartsStateContext);
  if (text === "") return null;
  return (
    <div className="korvel-markdown text-ink" style={{ fontSize: "var(--chat-font-size)" }}>
      <StreamingMarkdown text={text} streaming={streaming} resolveUrl={resolveApiUrl} />
    </div>
  );
}

function AnswerTool({ toolName, args }: ToolCallMessagePartProps) {
  const { groupsOpen, toggleGroups, streaming } = useContext(PartsStateContext);
  return (
    <SpecialPart
      toolName={toolName}
      args={(args ?? {}) as Record<string, unknown>}
      groupsOpen={groupsOpen}
      toggleGroups={toggleGroups}
      streaming={streaming}
    />
  );
}

const PART_COMPONENTS = { Text: AnswerText, tools: { Override: AnswerTool } };

function hasOpenGroupQuestion(record: AssistantRecord): boolean {
  return record.turns.some((turn) => turn.steps.length > 0 && turn.ask !== null && turn.ask.answered === null);
}

export function AssistantMessage() {
  const id = useAuiState((s) => s.message.id);
  const record = useChatMessage(id) as AssistantRecord | undefined;
  const { shareMode, selected, rootProps } = useShareSelectable(id);
  const streaming = record?.streaming ?? false;
  // Open while the answer runs or waits for a reply; the user may toggle it.
  const [groupsOpen, toggleGroups] = useProcessedOpen(streaming || (record ? hasOpenGroupQuestion(record) : false));
  const state = useMemo<PartsState>(() => ({ streaming, groupsOpen, toggleGroups }), [streaming, groupsOpen, toggleGroups]);
  if (!record) return null;
  const parts = displayMessage(record).content;
  const text = parts.flatMap((part) => (part.type === "text" && part.text !== "" ? [part.text] : [])).join("\n\n");
  // A plain element rather than the library's message root, which records hovering in the
  // shared store: each hover change there re-reads every message of a long conversation.
  // It stays a flex row whether or not the share check box stands in it (see transcript.css).
  return (
    <div
      className="group/answer flex gap-2 py-2"
      data-message-role="assistant"
      data-streaming={record.streaming}
      {...rootProps}
    >
      {shareMode && <ShareCheck messageId={record.id} selected={selected} />}
      <div className="min-w-0 flex-1">
        <PartsStateContext.Provider value={state}>
          {/* A message chosen for the picture lays out all of its rows. */}
          <RenderWhole.Provider value={shareMode && selected}>
            <MessagePartsBoundary messageId={record.id} parts={parts}>
              <MessagePrimitive.Parts components={PART_COMPONENTS} />
            </MessagePartsBoundary>
          </RenderWhole.Provider>
        </PartsStateContext.Provider>
        {!record.streaming && !shareMode && <ActionBar message={record} text={text} />}
      </div>
    </div>
  );
}
