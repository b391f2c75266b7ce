// The chat session of a mounted chat view, wired to the page's stores and server.

import { useEffect, useState } from "react";
import { apiClient, CONTEXT_ITEMS_CHANGED_EVENT, loadContextItems, streamChat, streamThreadReconnect } from "../api";
import { articleStore } from "../stores/articleStore";
import { useStore } from "../stores/createStore";
import { fileTabStore } from "../stores/fileTabStore";
import { threadStore } from "../stores/threadStore";
import { workDirStore } from "./composer/workDirStore";
import { latestArticle } from "./articleHandOff";
import { goalLink } from "./goal/goalLink";
import { createChatSession, type ChatSession } from "./session/chatSession";
import type { ChatSessionState } from "./session/sessionState";

function newSession(): ChatSession {
  return createChatSession({
    getMessagesPage: (thread, limit, offset) => apiClient.getMessagesPage(thread, limit, offset),
    getThreadStatus: (thread) => apiClient.getThreadStatus(thread),
    streamChat: (request, onEvent, signal) => streamChat(request, onEvent, signal),
    streamThreadReconnect: (thread, onEvent, signal) => streamThreadReconnect(thread, onEvent, signal),
    cancel: (thread) => apiClient.cancel(thread),
    reply: (thread, answer) => apiClient.reply(thread, answer),
    getMemory: (thread) => apiClient.getMemory(thread),
    loadContextItems,
    newThread: async (title, workDir) => {
      const id = await threadStore.newThread(title, "", workDir);
      if (id !== null) workDirStore.claimDraft(id);
      return id;
    },
    refreshThreads: () => void threadStore.refreshThread(),
    addressOpened: () => threadStore.firstLoadDone(),
    draftWorkDir: () => workDirStore.getState().workDir,
    openGoalTab: () => fileTabStore.openGoal(),
    goals: goalLink,
  });
}

/** Follows the page's open conversation, the runs started elsewhere and channel updates. */
function followStores(session: ChatSession): () => void {
  let state = threadStore.getState();
  session.open(state.currentThreadId);
  const current = () => state.threads.find((thread) => thread.id === state.currentThreadId);
  return threadStore.subscribe(() => {
    const previous = state;
    const previousRecord = current();
    state = threadStore.getState();
    const open = state.currentThreadId;
    if (open !== previous.currentThreadId) {
      session.open(open);
      return;
    }
    if (open === null) return;
    if (state.activeRunIds.includes(open) && !previous.activeRunIds.includes(open) && !session.follows(open)) {
      void session.runStartedElsewhere();
    }
    const record = current();
    if (record?.channel_id && previousRecord && record.updated_at !== previousRecord.updated_at) void session.reloadNewest();
  });
}

/** Passes the newest article of the open article conversation to the article view. */
function handOffArticles(session: ChatSession): () => void {
  return session.subscribe(() => {
    const { threadId, messages } = session.getState();
    const article = articleStore.getState();
    if (threadId === null || article.threadId !== threadId) return;
    const text = latestArticle(messages);
    if (text === null || (text === "" && article.articleContent !== "")) return;
    if (text !== article.articleContent) articleStore.setArticleContent(text);
  });
}

export function useChatSession(): [ChatSession, ChatSessionState] {
  const [session] = useState(newSession);
  const state = useStore(session, (s) => s);

  useEffect(() => {
    const stop = followStores(session);
    const stopArticles = handOffArticles(session);
    void session.loadContextItems();
    const reload = () => void session.loadContextItems();
    window.addEventListener(CONTEXT_ITEMS_CHANGED_EVENT, reload);
    return () => {
      stop();
      stopArticles();
      window.removeEventListener(CONTEXT_ITEMS_CHANGED_EVENT, reload);
      session.detach();
    };
  }, [session]);

  return [session, state];
}
