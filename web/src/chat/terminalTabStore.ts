// The tabs of the terminal panel: which exist, which is active, whether the panel
// is open and how high it is.

import { createStore, useStore } from "../stores/createStore";

export interface TerminalTab {
  id: string;
  title: string;
}

export interface TerminalTabState {
  isOpen: boolean;
  tabs: TerminalTab[];
  activeTabId: string | null;
  height: number;
}

export const MIN_TERMINAL_HEIGHT = 120;
export const MAX_TERMINAL_HEIGHT = 800;

const initialState: TerminalTabState = { isOpen: false, tabs: [], activeTabId: null, height: 280 };

function randomBase36(length: number): string {
  let text = "";
  while (text.length < length) text += Math.random().toString(36).slice(2);
  return text.slice(0, length);
}

export function createTerminalTabStore() {
  const store = createStore<TerminalTabState>(initialState);
  let counter = 0;

  function newTab(): TerminalTab {
    counter += 1;
    return { id: `term-${Date.now()}-${randomBase36(6)}`, title: `终端 ${counter}` };
  }

  const terminal = {
    ...store,
    open() {
      store.setState((state) => {
        if (state.tabs.length > 0) return { isOpen: true };
        const tab = newTab();
        return { isOpen: true, tabs: [tab], activeTabId: tab.id };
      });
    },
    close: () => store.setState({ isOpen: false }),
    toggle() {
      if (store.getState().isOpen) terminal.close();
      else terminal.open();
    },
    addTab(): string {
      const tab = newTab();
      store.setState((state) => ({ tabs: [...state.tabs, tab], activeTabId: tab.id, isOpen: true }));
      return tab.id;
    },
    closeTab(id: string) {
      store.setState((state) => {
        const tabs = state.tabs.filter((tab) => tab.id !== id);
        if (tabs.length === state.tabs.length) return {};
        const activeTabId = state.activeTabId === id ? (tabs[tabs.length - 1]?.id ?? null) : state.activeTabId;
        return { tabs, activeTabId, ...(tabs.length === 0 ? { isOpen: false } : {}) };
      });
    },
    activateTab: (id: string) => store.setState((state) => (state.tabs.some((tab) => tab.id === id) ? { activeTabId: id } : {})),
    setHeight: (height: number) =>
      store.setState({ height: Math.min(MAX_TERMINAL_HEIGHT, Math.max(MIN_TERMINAL_HEIGHT, height)) }),
  };
  return terminal;
}

export type TerminalTabStore = ReturnType<typeof createTerminalTabStore>;

export const terminalTabStore = createTerminalTabStore();

export function useTerminalTabStore<T>(selector: (state: TerminalTabState) => T): T {
  return useStore(terminalTabStore, selector);
}
