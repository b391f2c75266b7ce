// A small observable store: one state object, replaced on every change, and
// listeners told after each replacement. Views select single fields and re-render
// only when the selected value changes (compared by identity).

import { useSyncExternalStore } from "react";

export type Listener = () => void;

export interface Store<S> {
  getState(): S;
  /** Merges the changes into a new state object; no change at all keeps the old one. */
  setState(changes: Partial<S> | ((state: S) => Partial<S>)): void;
  subscribe(listener: Listener): () => void;
}

export function createStore<S extends object>(initial: S): Store<S> {
  let state = initial;
  const listeners = new Set<Listener>();

  return {
    getState: () => state,
    setState(changes) {
      const next = typeof changes === "function" ? changes(state) : changes;
      const keys = Object.keys(next) as (keyof S)[];
      if (keys.every((key) => Object.is(state[key], next[key]))) return;
      state = { ...state, ...next };
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** The selected part of a store's state; the selector must return a stored value, not a new object. */
export function useStore<S, T>(store: Store<S>, selector: (state: S) => T): T {
  return useSyncExternalStore(
    store.subscribe,
    () => selector(store.getState()),
    () => selector(store.getState()),
  );
}
