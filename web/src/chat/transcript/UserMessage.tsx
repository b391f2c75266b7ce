import { useAuiState } from "@assistant-ui/react";
import { Check, Copy, FileText, Quote } from "lucide-react";
import { useState } from "react";
import { useChatMessage } from "../ChatContext";
import { splitDirectives, withLabels, type Directive } from "../model/directives";
import { formatMoment } from "../format/displayTime";
import type { UserMessage as UserMessageRecord } from "../model/types";
import { SkillIcon } from "../../shared/skillIcons";
import { useCopied } from "../../shared/useCopied";
import { ShareCheck, useShareSelectable } from "../share/ShareCheck";
import type { DocumentAttachment } from "../composer/attachmentRecord";
import { FileNameIcon } from "../../viewers/FileTypeIcon";
import { DocumentPreview, type OpenPreview } from "../preview/DocumentPreview";
import { Lightbox, type LightboxImage } from "./Lightbox";
import { documentAttachmentsOf } from "./messageDocuments";
import { splitUserText } from "./userText";

const ENTRY_ANIMATION_MS = 2_000;

interface Attachment {
  kind?: string;
  name?: string;
  data_url?: string;
}

const CHIP_CLASS = "mx-0.5 inline-flex items-center gap-1 rounded-sm px-1.5 align-baseline text-[0.92em]";

function DirectiveIcon({ directive }: { directive: Directive }) {
  if (directive.type === "skill") return <SkillIcon name={directive.settings.name || directive.label} plain />;
  if (directive.type === "document") return <FileNameIcon name={directive.label} size={12} />;
  return <FileText size={12} aria-hidden="true" />;
}

function DirectiveChip({ directive, onOpen }: { directive: Directive; onOpen?: () => void }) {
  const accent = directive.type === "skill";
  const className = `${CHIP_CLASS} ${accent ? "bg-accent-soft text-accent-ink" : "bg-bg-sunk text-ink-2"}`;
  if (onOpen) {
    return (
      <button type="button" className={`${className} hover:bg-bg-hover`} data-directive={directive.type} onClick={onOpen} title={`预览 ${directive.label}`}>
        <DirectiveIcon directive={directive} />
        {directive.label}
      </button>
    );
  }
  return (
    <span className={className} data-directive={directive.type}>
      <DirectiveIcon directive={directive} />
      {directive.label}
    </span>
  );
}

function UserBody({ record, documents, onOpen }: { record: UserMessageRecord; documents: DocumentAttachment[]; onOpen(open: OpenPreview): void }) {
  const { quote, body } = splitUserText(record.content);
  let documentIndex = 0;
  return (
    <>
      {quote.length > 0 && (
        <div className="mb-1.5 flex gap-1.5 border-l-2 border-border-strong pl-2 text-ink-3 italic" data-quote="">
          <Quote size={12} className="mt-1 shrink-0" aria-hidden="true" />
          <span className="line-clamp-3 whitespace-pre-wrap">{quote.join("\n")}</span>
        </div>
      )}
      <div className="whitespace-pre-wrap break-words">
        {splitDirectives(body).map((piece, index) => {
          if (piece.kind === "text") return <span key={index}>{piece.text}</span>;
          // The n-th document directive stands for the n-th document attachment.
          const attachment = piece.directive.type === "document" ? documents[documentIndex++] : undefined;
          const open = attachment && (() => onOpen({ attachment, title: `预览 ${piece.directive.label}` }));
          return <DirectiveChip key={index} directive={piece.directive} onOpen={open} />;
        })}
      </div>
    </>
  );
}

function ImageThumbnails({ attachments }: { attachments: Attachment[] }) {
  const [open, setOpen] = useState<LightboxImage | null>(null);
  const images = attachments.filter((attachment) => attachment.kind === "image" && attachment.data_url);
  if (images.length === 0) return null;
  return (
    <div className="mt-2 flex flex-wrap justify-end gap-2">
      {images.map((image, index) => (
        <button
          key={index}
          type="button"
          title="点击查看大图"
          onClick={() => setOpen({ src: image.data_url ?? "", name: image.name || "图片.png", alt: image.name || "图片" })}
        >
          <img src={image.data_url} alt={image.name ?? ""} className="max-h-[220px] max-w-[220px] rounded-md border border-border object-cover" />
        </button>
      ))}
      {open && <Lightbox image={open} onClose={() => setOpen(null)} />}
    </div>
  );
}

export function UserMessage() {
  const id = useAuiState((s) => s.message.id);
  const record = useChatMessage(id) as UserMessageRecord | undefined;
  const { shareMode, selected, rootProps } = useShareSelectable(id);
  const [copied, copy] = useCopied(1_600);
  const [preview, setPreview] = useState<OpenPreview | null>(null);
  if (!record) return null;
  const attachments = Array.isArray(record.meta?.attachments) ? (record.meta.attachments as Attachment[]) : [];
  const documents = documentAttachmentsOf(record.meta?.attachments);
  const fresh = Date.now() - record.createdAt < ENTRY_ANIMATION_MS;
  return (
    <div
      className={`group/user flex justify-end gap-1.5 py-2 ${fresh ? "animate-overlay-in" : ""}`}
      data-message-role="user"
      {...rootProps}
    >
      {shareMode && <ShareCheck messageId={id} selected={selected} className="mr-auto" />}
      {!shareMode && (
        <button
          type="button"
          aria-label={copied ? "已复制" : "复制消息"}
          title={copied ? "已复制" : "复制消息"}
          className="mt-1 h-7 w-7 shrink-0 self-start rounded-sm text-ink-4 opacity-0 hover:bg-bg-hover group-hover/user:opacity-100 focus:opacity-100"
          onClick={() => copy(withLabels(record.content))}
        >
          {copied ? <Check size={14} className="mx-auto" /> : <Copy size={14} className="mx-auto" />}
        </button>
      )}
      <div className="flex max-w-[80%] flex-col items-end">
        <div
          className="rounded-lg bg-bg-sunk px-3.5 py-2 text-ink"
          style={{ fontSize: "var(--chat-font-size)", lineHeight: "calc(var(--chat-font-size) + 8px)" }}
          title={formatMoment(record.createdAt)}
        >
          <UserBody record={record} documents={documents} onOpen={setPreview} />
        </div>
        <ImageThumbnails attachments={attachments} />
      </div>
      <DocumentPreview open={preview} onClose={() => setPreview(null)} />
    </div>
  );
}

export function SystemMessage() {
  const id = useAuiState((s) => s.message.id);
  const record = useChatMessage(id) as UserMessageRecord | undefined;
  if (!record) return null;
  return (
    <div className="py-2 text-center text-[12px] text-ink-4" data-message-role="system">
      <span className="whitespace-pre-wrap">{record.content}</span>
    </div>
  );
}
