// Unsent drafts per conversation, for the page's lifetime. The empty id holds the
// draft of a conversation that does not exist yet.

import type { Attachment } from "./attachmentRecord";

export interface Draft<N, A> {
  nodes: N[];
  attachments: A[];
}

export class DraftMap<N, A> {
  private readonly drafts = new Map<string, Draft<N, A>>();

  /** Keeps the content of a conversation being left; empty content drops its entry. */
  store(thread: string | null, content: Draft<N, A>, hasText: boolean): void {
    if (hasText || content.attachments.length > 0) this.drafts.set(thread ?? "", content);
    else this.drafts.delete(thread ?? "");
  }

  /** Takes out the draft of a conversation being opened. */
  take(thread: string | null): Draft<N, A> | null {
    const draft = this.drafts.get(thread ?? "") ?? null;
    this.drafts.delete(thread ?? "");
    return draft;
  }
}

/** The drafts of the page's composer. */
export const composerDrafts = new DraftMap<Node, Attachment>();
