// Sending: a typed message (making the conversation first when there is none),
// stopping the run, answering the agent's question and asking for a new answer.

import { isThreadId } from "../../stores/threadId";
import { parseGoal } from "../goal/parseGoal";
import { makeLocalId } from "../model/localId";
import { isAssistant, type ChatMessage, type UserMessage } from "../model/types";
import { goalTextOf } from "./goalCommand";
import { contextPathsOf, titleFor, withQuote, type Quote } from "./outgoing";
import type { SessionRuntime } from "./sessionRuntime";
import { answerPlaceholder, type StreamFollower } from "./streamFollower";

export const REPLY_FAILED_TEXT = "回复发送失败，请重试";

export interface SendOptions {
  thread?: string | null;
  quote?: Quote | null;
}

export interface Sending {
  send(text: string, attachments?: unknown[], options?: SendOptions): Promise<boolean>;
  cancel(): Promise<void>;
  answerAsk(answer: string): Promise<void>;
  regenerate(messageId: string): Promise<void>;
}

function answerNewestQuestion(messages: ChatMessage[], answer: string): ChatMessage[] {
  for (let i = messages.length - 1; i >= 0; i--) {
    const message = messages[i];
    if (!message || !isAssistant(message)) continue;
    for (let t = message.turns.length - 1; t >= 0; t--) {
      const turn = message.turns[t]!;
      if (turn.ask && turn.ask.answered === null) {
        const turns = message.turns.slice();
        turns[t] = { ...turn, ask: { ...turn.ask, answered: answer } };
        const next = messages.slice();
        next[i] = { ...message, turns };
        return next;
      }
    }
  }
  return messages;
}

export function createSending(runtime: SessionRuntime, follower: StreamFollower): Sending {
  const { store, deps } = runtime;
  const get = store.getState;
  let answering = false;

  /** Makes a conversation for a first message or a goal; its id, or null when that failed. */
  async function createThread(title: string, workDir: string): Promise<string | null> {
    runtime.creatingThread = true;
    try {
      const id = await deps.newThread(title, workDir);
      return isThreadId(id) ? id : null;
    } catch (error) {
      console.error("Failed to create new thread:", error);
      return null;
    } finally {
      runtime.creatingThread = false;
    }
  }

  /** The view now shows the conversation it just made. */
  function adopt(thread: string): void {
    ++runtime.openGeneration;
    store.setState({ threadId: thread, total: 0, loading: false, loadFailed: false });
  }

  /** Saves the goal of a "/goal" text to its conversation (made when none is given); the conversation, or null. */
  async function setGoal(goalText: string, target: string | null): Promise<string | null> {
    let thread = target;
    if (thread === null) {
      thread = await createThread(titleFor(goalText, "目标"), "");
      if (thread === null) return null;
      adopt(thread);
    }
    try {
      await deps.goals.save(thread, parseGoal(goalText));
    } catch (error) {
      console.error("创建目标失败:", error);
      return null;
    }
    deps.openGoalTab();
    return thread;
  }

  async function send(rawText: string, attachments: unknown[] = [], options: SendOptions = {}): Promise<boolean> {
    if (get().running) return false;
    // Sent while the conversation named by the page address was on its way: it is meant for that one.
    if (!options.thread && get().threadId === null) {
      await deps.addressOpened();
      if (get().running) return false;
    }
    let text = rawText;
    let target = options.thread ?? get().threadId;
    const goalText = goalTextOf(rawText);
    if (goalText !== null) {
      if (goalText === "") return false;
      target = await setGoal(goalText, target);
      if (target === null) return false;
      text = goalText;
    }
    // A conversation still being opened shows its history first, so that the new turn
    // lands after it instead of being wiped by it (or shown after another conversation's).
    if (target !== null && runtime.opening?.thread === target) {
      await runtime.opening.done;
      if (get().running || get().threadId !== target) return false;
    }
    const savedQuote = options.quote !== undefined ? options.quote : get().quote;
    const message = withQuote(text, savedQuote);
    store.setState({ quote: null });
    const request = { message, context_items: contextPathsOf(message, get().contextItems), attachments };
    const user: UserMessage = {
      id: makeLocalId("m"),
      role: "user",
      createdAt: Date.now(),
      content: message,
      meta: attachments.length > 0 ? { attachments } : null,
    };
    const answer = answerPlaceholder();
    let thread = target;
    if (thread === null) {
      store.setState((state) => ({ running: true, messages: [...state.messages, user, answer] }));
      const created = await createThread(titleFor(text, "新对话"), deps.draftWorkDir());
      if (created === null) {
        store.setState((state) => ({
          running: false,
          quote: savedQuote,
          messages: state.messages.filter((m) => m !== user && m !== answer),
        }));
        return false;
      }
      thread = created;
      adopt(created);
    } else {
      store.setState((state) => ({ messages: [...state.messages, user, answer] }));
    }
    if (deps.goals.isActive(thread)) deps.goals.startRun();
    void follower.followSend(thread, answer.id, { thread_id: thread, ...request });
    return true;
  }

  async function cancel(): Promise<void> {
    runtime.errorFlag = true;
    const thread = get().threadId;
    const { streamThread, streamMessage } = runtime;
    runtime.controller?.abort();
    if (streamThread !== null && streamMessage !== null) follower.finishRun(streamThread, streamMessage, false);
    if (thread !== null) await deps.cancel(thread).catch(() => undefined);
  }

  async function answerAsk(answer: string): Promise<void> {
    const thread = get().threadId;
    if (thread === null || answering) return;
    answering = true;
    store.setState({ askError: null });
    try {
      await deps.reply(thread, answer);
      store.setState((state) => ({ messages: answerNewestQuestion(state.messages, answer), asking: false }));
    } catch {
      store.setState({ askError: REPLY_FAILED_TEXT });
    } finally {
      answering = false;
    }
  }

  async function regenerate(messageId: string): Promise<void> {
    if (get().running) return;
    const { messages } = get();
    const index = messages.findIndex((message) => message.id === messageId);
    const before = messages[index - 1];
    if (!before || before.role !== "user") return;
    const attachments = before.meta?.attachments;
    await send(before.content, Array.isArray(attachments) ? attachments : [], { quote: null });
  }

  return { send, cancel, answerAsk, regenerate };
}
