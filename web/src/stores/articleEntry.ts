// Entering the article-writing view: an article-writing conversation is made
// current, the default one when some exist, else a new one is created (once).

import type { Conversation } from "../api";
import { appStore } from "./appStore";
import { articleStore } from "./articleStore";
import { pickDefaultThread } from "./pickDefaultThread";
import { threadStore } from "./threadStore";

export const ARTICLE_SKILL = "wechat_writer";
export const NEW_ARTICLE_TITLE = "公众号写作: 新推文";

export const isArticleThread = (thread: Conversation) => thread.bound_skill === ARTICLE_SKILL;

let creating: Promise<string | null> | null = null;

/** Creates a new article-writing conversation and makes it the article's; calls during a creation share it. */
export function createArticleThread(): Promise<string | null> {
  creating ??= threadStore.newThread(NEW_ARTICLE_TITLE, ARTICLE_SKILL, "").then((id) => {
    creating = null;
    if (id !== null) articleStore.setThreadId(id);
    return id;
  });
  return creating;
}

/** Makes the default article-writing conversation current, or creates one when there is none. */
export function openDefaultArticleThread(): void {
  const id = pickDefaultThread(threadStore.getState().threads, isArticleThread);
  if (id === null) {
    void createArticleThread();
    return;
  }
  threadStore.selectThread(id);
  articleStore.setThreadId(id);
}

function enterArticleView(): void {
  if (appStore.getState().view !== "wechat") return;
  const { threads, currentThreadId } = threadStore.getState();
  if (threads.length === 0 || creating !== null) return;
  const current = threads.find((t) => t.id === currentThreadId);
  if (current && isArticleThread(current)) return;
  openDefaultArticleThread();
}

/** Runs the entry rule after every change of the view, the list or the current conversation. */
export function startArticleEntry(): () => void {
  let last = { view: appStore.getState().view, ...threadStore.getState() };
  const onChange = () => {
    const view = appStore.getState().view;
    const { threads, currentThreadId } = threadStore.getState();
    if (view === last.view && threads === last.threads && currentThreadId === last.currentThreadId) return;
    last = { ...last, view, threads, currentThreadId };
    enterArticleView();
  };
  const unsubscribers = [appStore.subscribe(onChange), threadStore.subscribe(onChange)];
  enterArticleView();
  return () => unsubscribers.forEach((unsubscribe) => unsubscribe());
}
