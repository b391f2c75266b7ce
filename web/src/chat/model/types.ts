// The chat page's picture of a conversation: messages, the turns of an answer,
// and the steps of each turn.

export type StepKind = "reasoning" | "tool" | "compacting" | "goal";

export type StepState = "thinking" | "running" | "done" | "error" | "interrupted";

export interface Step {
  id: string;
  kind: StepKind;
  /** What the model wrote just before the step. */
  leadingText: string | null;
  /** The tool's name; for goal steps the goal phase. */
  name: string;
  args: Record<string, unknown>;
  output: string;
  /** Unified diff text of a file change. */
  diff: string | null;
  state: StepState;
  /** The server's call id of a tool step. */
  streamId: string | null;
  /** Milliseconds since the epoch; 0 when not known. */
  startedAt: number;
  elapsedMs: number | null;
}

export type ImageStatus = "pending" | "partial" | "done" | "error";

export interface GeneratedImage {
  id: string;
  status: ImageStatus;
  /** Base-64 PNG preview while partial. */
  b64?: string;
  path?: string;
  alt?: string;
  error?: string;
}

export interface AskRecord {
  id: string;
  question: string;
  options: string[] | null;
  multi: boolean;
  answered: string | null;
}

export interface Turn {
  id: string;
  /** 1-based, as numbered by the server. */
  turnNum: number;
  steps: Step[];
  /** Answer text not yet attached to a step. */
  text: string;
  textDone: boolean;
  fileCards: string[];
  images: GeneratedImage[];
  ask: AskRecord | null;
}

export interface Usage {
  used?: number;
  total?: number;
  input_tokens?: number;
  output_tokens?: number;
  cache_hit?: number;
  cache_miss?: number;
}

export interface AssistantMeta {
  usage?: Usage;
  duration_ms?: number;
  [key: string]: unknown;
}

export interface UserMessage {
  id: string;
  role: "user" | "system";
  createdAt: number;
  content: string;
  meta: Record<string, unknown> | null;
}

export interface AssistantMessage {
  id: string;
  role: "assistant";
  createdAt: number;
  turns: Turn[];
  streaming: boolean;
  meta: AssistantMeta | null;
  /** The answer text of old stored rows. */
  content?: string;
}

export type ChatMessage = UserMessage | AssistantMessage;

export function isAssistant(message: ChatMessage): message is AssistantMessage {
  return message.role === "assistant";
}
