// What the composer and steps harness page offers the tests on window.composerHarness.

import type { ContextItem } from "../src/chat/model/contextItem";
import type { StepItem } from "../src/chat/model/displayItems";

export interface ComposerOptions {
  threadId?: string | null;
  isRunning?: boolean;
  contextItems?: ContextItem[];
  quote?: { text: string; messageId: string } | null;
}

export interface SentMessage {
  via: "send" | "queue";
  text: string;
  attachments: unknown[];
}

export interface StepsOptions {
  items: StepItem[];
  live?: boolean;
  elapsedMs?: number;
}

export interface ComposerHarnessApi {
  mountComposer(options?: ComposerOptions): Promise<void>;
  update(options: ComposerOptions): void;
  /** Answers of the next sends, in order; true when none is left. */
  sendAnswers: boolean[];
  sent: SentMessage[];
  quoteCleared: number;
  mountSteps(options: StepsOptions): void;
  appState(): { view: string; adminMenu: string; currentModel: string };
  prefill(text: string): void;
}

declare global {
  interface Window {
    composerHarness: ComposerHarnessApi;
  }
}
