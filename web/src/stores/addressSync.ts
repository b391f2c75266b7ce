// Keeps the page address and the stores in step, both ways: the address is read
// into the stores at start and on every history navigation, and every change of the
// view or of a selection writes the address (replacing the entry at "/", pushing
// one elsewhere).

import { appStore } from "./appStore";
import { articleStore } from "./articleStore";
import { addressOf, parseAddress } from "./pageAddress";
import { threadStore } from "./threadStore";
import { workStore } from "./workStore";

let applyingAddress = false;
/** While the first conversation load resolves a "/c/{id}" address, the chat address is not written. */
let awaitingThreadFromAddress = false;

function applyAddress(pathname: string, atStart: boolean): void {
  const address = parseAddress(pathname);
  switch (address.view) {
    case "admin":
      appStore.setAdminMenu(address.page);
      appStore.setView("admin");
      return;
    case "unknown-admin":
      window.history.replaceState(window.history.state, "", "/");
      appStore.setView("chat");
      return;
    case "wechat":
      appStore.setView("wechat");
      if (address.threadId !== null) {
        threadStore.selectThread(address.threadId);
        articleStore.setThreadId(address.threadId);
      }
      return;
    case "work":
      appStore.setView("work");
      if (address.projectId !== null && address.projectId !== workStore.getState().selectedProjectId) {
        workStore.selectProject(address.projectId);
      }
      workStore.selectRequirement(address.requirementId ?? "");
      return;
    case "chat":
      appStore.setView("chat");
      if (address.threadId === null) return;
      // At start the conversation list opens it, asking the server about one it has not listed.
      if (atStart) awaitingThreadFromAddress = true;
      else threadStore.selectThread(address.threadId);
      return;
  }
}

function writeAddress(): void {
  if (applyingAddress) return;
  const { view, adminMenu } = appStore.getState();
  if (awaitingThreadFromAddress && view === "chat") return;
  const { selectedProjectId, selectedRequirementId } = workStore.getState();
  const path = addressOf({
    view,
    adminMenu,
    currentThreadId: threadStore.getState().currentThreadId,
    selectedProjectId,
    selectedRequirementId,
  });
  const here = window.location.pathname;
  if (path === here) return;
  if (here === "/") window.history.replaceState(window.history.state, "", path);
  else window.history.pushState(null, "", path);
}

function readAddress(atStart: boolean): void {
  applyingAddress = true;
  try {
    applyAddress(window.location.pathname, atStart);
  } finally {
    applyingAddress = false;
  }
  writeAddress();
}

/**
 * Reads the address into the stores and keeps both in step; `threadsLoaded` is the first
 * conversation load, which opens a conversation named by the address. Returns the stop function.
 */
export function startAddressSync(threadsLoaded: Promise<void>): () => void {
  let stopped = false;
  readAddress(true);
  void threadsLoaded.finally(() => {
    awaitingThreadFromAddress = false;
    if (!stopped) writeAddress();
  });
  const onPopState = () => readAddress(false);
  const unsubscribers = [appStore, threadStore, workStore].map((store) => store.subscribe(writeAddress));
  window.addEventListener("popstate", onPopState);
  return () => {
    stopped = true;
    unsubscribers.forEach((unsubscribe) => unsubscribe());
    window.removeEventListener("popstate", onPopState);
  };
}
