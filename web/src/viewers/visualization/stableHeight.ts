// A height that settles: reports come in quick bursts while a document lays itself out,
// and only a settled height that differs noticeably is shown. Settled heights are kept
// page-wide per key, so that a frame shown again starts at its last height.

import { useCallback, useEffect, useRef, useState } from "react";
import { LruMap } from "../lruMap";

export const STABLE_HEIGHT_KEYS = 512;
export const QUIET_MS = 140;
export const MIN_HEIGHT_CHANGE = 8;

const heights = new LruMap<string, number>(STABLE_HEIGHT_KEYS);
const loadedKeys = new LruMap<string, true>(STABLE_HEIGHT_KEYS);

export const cachedHeight = (key: string): number | undefined => heights.get(key);
export const wasLoaded = (key: string): boolean => loadedKeys.get(key) === true;
export const markLoaded = (key: string): void => loadedKeys.set(key, true);

export interface HeightState {
  shown: number;
  /** The report waiting to settle. */
  held: number | null;
}

/** The state after a report; a report that is not a finite number changes nothing. */
export function withReport(state: HeightState, value: number, streaming: boolean): HeightState {
  if (!Number.isFinite(value)) return state;
  const height = Math.max(1, Math.ceil(value));
  return { ...state, held: streaming ? Math.max(state.held ?? 0, height) : height };
}

/** The state once the held report has settled, and the height to cache (null when none was held). */
export function settled(state: HeightState): { state: HeightState; cache: number | null } {
  if (state.held === null) return { state, cache: null };
  const shown = Math.abs(state.held - state.shown) >= MIN_HEIGHT_CHANGE ? state.held : state.shown;
  return { state: { shown, held: null }, cache: state.held };
}

const initialState = (key: string, initial: number): HeightState => ({ shown: cachedHeight(key) ?? initial, held: null });

/** The shown height of the key and the function that takes a new report. */
export function useStableHeight(key: string, initial: number, streaming: boolean): { height: number; report(value: number): void } {
  const [state, setState] = useState(() => initialState(key, initial));
  const stateRef = useRef(state);
  stateRef.current = state;
  const timer = useRef<ReturnType<typeof setTimeout>>();

  const settle = useCallback(() => {
    const next = settled(stateRef.current);
    if (next.cache !== null) heights.set(key, next.cache);
    stateRef.current = next.state;
    setState(next.state);
  }, [key]);

  useEffect(() => {
    clearTimeout(timer.current);
    const fresh = initialState(key, initial);
    stateRef.current = fresh;
    setState(fresh);
  }, [key, initial]);

  useEffect(() => {
    if (!streaming && stateRef.current.held !== null) settle();
  }, [streaming, settle]);

  useEffect(() => () => clearTimeout(timer.current), []);

  const report = useCallback(
    (value: number) => {
      const next = withReport(stateRef.current, value, streaming);
      if (next === stateRef.current) return;
      stateRef.current = next;
      setState(next);
      if (streaming) return;
      clearTimeout(timer.current);
      timer.current = setTimeout(settle, QUIET_MS);
    },
    [streaming, settle],
  );

  return { height: state.shown, report };
}
