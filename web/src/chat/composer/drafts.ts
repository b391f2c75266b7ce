// Unsent drafts per conversation, for the page's lifetime. The empty id holds the
// draft of a conversation that does not exist yet.

import type { Attachment } from "./attachmentRecord";

export interface Draft<N, A> {
  nodes: N[];
  attachments: A[];
}

export class DraftMap<N, A> {
  private readonly drafts = new Map<string, Draft<N, A>>();

  /**
   * Stores the content under the conversation being left (or drops its entry when the content
   * is empty) and takes out the draft of the conversation being opened.
   */
  switchThread(from: string | null, to: string | null, content: Draft<N, A>, hasText: boolean): Draft<N, A> | null {
    const leaving = from ?? "";
    if (hasText || content.attachments.length > 0) this.drafts.set(leaving, content);
    else this.drafts.delete(leaving);
    const opening = to ?? "";
    const draft = this.drafts.get(opening) ?? null;
    this.drafts.delete(opening);
    return draft;
  }
}

/** The drafts of the page's composer. */
export const composerDrafts = new DraftMap<Node, Attachment>();
