// The composer as the chat view mounts it: the view's actions and the open conversation.

import { useState } from "react";
import { useThreadStore } from "../../stores/threadStore";
import { useChatActions } from "../ChatContext";
import { DocumentPreview, type OpenPreview } from "../preview/DocumentPreview";
import { Lightbox, type LightboxImage } from "../transcript/Lightbox";
import type { Attachment } from "./attachmentRecord";
import { Composer } from "./Composer";

export interface ChatComposerProps {
  placeholder: string;
  /** The agent waits for an answer; the view itself refuses sends meanwhile. */
  asking: boolean;
}

export function ChatComposer({ placeholder }: ChatComposerProps) {
  const actions = useChatActions();
  const threadId = useThreadStore((s) => s.currentThreadId);
  const openedFromAddress = useThreadStore((s) => s.openedFromAddress);
  const [image, setImage] = useState<LightboxImage | null>(null);
  const [document, setDocument] = useState<OpenPreview | null>(null);

  const open = (attachment: Attachment) => {
    if (attachment.kind === "document") return setDocument({ attachment });
    const name = attachment.name || "图片.png";
    setImage({ src: attachment.data_url, name, alt: name });
  };

  return (
    <div className="mx-auto w-full max-w-[var(--chat-reading-width)]">
      <Composer
        threadId={threadId}
        openedFromAddress={openedFromAddress}
        placeholder={placeholder}
        isRunning={actions.isRunning}
        isDisabled={actions.isDisabled}
        quote={actions.quote}
        setQuote={actions.setQuote}
        contextItems={actions.contextItems}
        onSend={actions.onSend}
        onQueue={actions.onQueue}
        onCancel={actions.onCancel}
        onOpenAttachment={open}
      />
      {image && <Lightbox image={image} onClose={() => setImage(null)} />}
      <DocumentPreview open={document} onClose={() => setDocument(null)} />
    </div>
  );
}
