// The article-writing view's state: the conversation it belongs to, the article
// text, preview mode, visual theme and image cards. Theme and cards are saved to the
// server per conversation, 400 ms after the last change or at once on a flush.

import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { createStore, useStore } from "./createStore";

export const SAVE_DELAY_MS = 400;

export interface ArticleCard {
  /** The server-side file of the card's image. */
  path?: string;
  [field: string]: unknown;
}

export interface ArticleState {
  threadId: string | null;
  articleContent: string;
  previewMode: string;
  activeTheme: string;
  cards: Record<string, ArticleCard>;
  imageModels: string[];
}

export const initialArticleState: ArticleState = {
  threadId: null,
  articleContent: "",
  previewMode: "pc",
  activeTheme: "minimal",
  cards: {},
  imageModels: [],
};

export type ArticleApi = Pick<typeof apiClient.wechat, "getState" | "putState" | "deleteImage" | "imageModels">;

export function createArticleStore(api: ArticleApi, initial: ArticleState = initialArticleState) {
  const store = createStore<ArticleState>(initial);
  const { getState, setState } = store;
  let pendingSave: ReturnType<typeof setTimeout> | null = null;

  function cancelPendingSave(): void {
    if (pendingSave !== null) clearTimeout(pendingSave);
    pendingSave = null;
  }

  function save(): void {
    const { threadId, activeTheme, cards } = getState();
    if (threadId === null) return;
    api.putState(threadId, JSON.stringify({ activeTheme, cards })).catch((error: unknown) => {
      console.warn("保存公众号写作状态失败：", error);
    });
  }

  function scheduleSave(): void {
    if (getState().threadId === null) return;
    cancelPendingSave();
    pendingSave = setTimeout(() => {
      pendingSave = null;
      save();
    }, SAVE_DELAY_MS);
  }

  function flushState(): void {
    cancelPendingSave();
    save();
  }

  async function loadSavedState(id: string): Promise<void> {
    let answer: unknown;
    try {
      answer = await api.getState(id);
    } catch {
      return;
    }
    if (getState().threadId !== id || !isRecord(answer)) return;
    setState({
      activeTheme: typeof answer.activeTheme === "string" && answer.activeTheme !== "" ? answer.activeTheme : "minimal",
      cards: isRecord(answer.cards) ? (answer.cards as Record<string, ArticleCard>) : {},
    });
  }

  return {
    ...store,
    setThreadId(id: string | null) {
      if (id === getState().threadId) return;
      if (pendingSave !== null) flushState();
      setState({ threadId: id, articleContent: "", cards: {} });
      if (id !== null) void loadSavedState(id);
    },
    setArticleContent: (text: string) => setState({ articleContent: text }),
    setPreviewMode: (mode: string) => setState({ previewMode: mode }),
    setActiveTheme(name: string) {
      setState({ activeTheme: name });
      scheduleSave();
    },
    setCard(key: string, changes: Partial<ArticleCard>) {
      setState((s) => ({ cards: { ...s.cards, [key]: { ...s.cards[key], ...changes } } }));
      scheduleSave();
    },
    flushState,
    pruneOrphans(keysInUse: readonly string[]) {
      const { cards } = getState();
      const orphans = Object.keys(cards).filter((key) => !keysInUse.includes(key));
      if (orphans.length === 0) return;
      for (const key of orphans) {
        const path = cards[key]?.path;
        if (typeof path === "string" && path !== "") void api.deleteImage(path);
      }
      setState({ cards: Object.fromEntries(Object.entries(cards).filter(([key]) => keysInUse.includes(key))) });
      save();
    },
    async loadImageModels() {
      let models: string[] = [];
      try {
        const answer = await api.imageModels();
        if (Array.isArray(answer)) models = answer.filter((m): m is string => typeof m === "string");
      } catch {
        // No image models on failure.
      }
      setState({ imageModels: models });
    },
  };
}

export type ArticleStore = ReturnType<typeof createArticleStore>;

export const articleStore = createArticleStore(apiClient.wechat);

export function useArticleStore<T>(selector: (state: ArticleState) => T): T {
  return useStore(articleStore, selector);
}
