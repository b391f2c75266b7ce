// Requests for the composer to take the keyboard focus, so that what is typed next goes into it:
// a new conversation begun from the sidebar or by its shortcut. A request made while no composer
// is shown (another view was open) is met by the composer that mounts next.

import { createStore, useStore } from "../../stores/createStore";

const requests = createStore({ count: 0 });
/** The last request a composer has met. */
let met = 0;

export function focusComposer(): void {
  requests.setState((state) => ({ count: state.count + 1 }));
}

/** How many requests were made; a change means one more. */
export function useComposerFocusRequests(): number {
  return useStore(requests, (state) => state.count);
}

/** Whether request `count` is still to be met; it counts as met from now on. */
export function meetFocusRequest(count: number): boolean {
  const open = count > met;
  met = Math.max(met, count);
  return open;
}
