// What the sidebar's buttons do to the stores.

import { focusComposer } from "../../chat/composer/composerFocus";
import { appStore } from "../../stores/appStore";
import { articleStore } from "../../stores/articleStore";
import { createArticleThread, isArticleThread, openDefaultArticleThread } from "../../stores/articleEntry";
import { pickDefaultThread } from "../../stores/pickDefaultThread";
import { threadStore } from "../../stores/threadStore";
import { workStore } from "../../stores/workStore";

export type SidebarMode = "chat" | "work" | "wechat";

export function switchToChat(): void {
  appStore.setView("chat");
  const { threads, currentThreadId } = threadStore.getState();
  const current = threads.find((t) => t.id === currentThreadId);
  if (current && isArticleThread(current)) {
    threadStore.selectThread(pickDefaultThread(threads, (t) => !isArticleThread(t)));
  }
}

export function switchToWork(): void {
  appStore.setView("work");
  void workStore.loadProjects();
}

export function switchToArticles(): void {
  appStore.setView("wechat");
  openDefaultArticleThread();
}

export function startNewConversation(): void {
  appStore.setView("chat");
  threadStore.selectThread(null);
  focusComposer();
}

export function startNewArticle(): void {
  appStore.setView("wechat");
  void createArticleThread();
}

/** Opens a conversation of the list in the given mode. */
export function openThread(id: string, mode: SidebarMode): void {
  if (mode === "wechat") {
    threadStore.selectThread(id);
    articleStore.setThreadId(id);
    return;
  }
  appStore.setView("chat");
  threadStore.selectThread(id);
}

export function openAdministration(): void {
  appStore.setAdminMenu("settings");
  appStore.openAdmin();
}
