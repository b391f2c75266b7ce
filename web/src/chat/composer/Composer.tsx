import { FileText, Paperclip, Undo2, Wand2 } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ClipboardEvent, type DragEvent, type KeyboardEvent } from "react";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { preloadMarkdown } from "../../shared/markdown/StreamingMarkdown";
import { appStore, useAppStore } from "../../stores/appStore";
import { ACCEPTED_FILES, classifyFile } from "./attachmentFiles";
import { documentNames, type Attachment } from "./attachmentRecord";
import { AttachmentRow } from "./AttachmentRow";
import { contextChip, hasContextChip } from "./chipElement";
import { contextTitle, type ContextItem } from "../model/contextItem";
import { ComposerLists } from "./ComposerLists";
import { ContextPicker } from "./ContextPicker";
import { composeMessage } from "../model/directives";
import { FOCUS_HOME } from "../../shared/dialogOpener";
import { meetFocusRequest, useComposerFocusRequests } from "./composerFocus";
import { composerDrafts } from "./drafts";
import { cloneContent, insertChipAt, insertPlainText, placeCaretAtEnd, restoreContent } from "./editorDom";
import { keyAction } from "./keyboard";
import { ModelPicker } from "./ModelPicker";
import { QuoteBar } from "./QuoteBar";
import { SendButtons } from "./SendButtons";
import { serialiseNodes } from "./serialise";
import { useAttachments } from "./useAttachments";
import { usePolish } from "./usePolish";
import { usePrefill } from "./usePrefill";
import { useSuggestions } from "./useSuggestions";
import { useTimedValue } from "./useTimedValue";
import { WorkDirButton } from "./WorkDirButton";
import { useWorkDir, workDirStore } from "./workDirStore";
import "./composer.css";

export { PREFILL_EVENT } from "./usePrefill";
export const STATUS_MS = 4_000;

export interface QuoteRecord {
  text: string;
  messageId: string;
}

export interface ComposerProps {
  threadId: string | null;
  /** The conversation was opened at start from the page address, possibly after the editor was shown. */
  openedFromAddress?: boolean;
  placeholder: string;
  isRunning: boolean;
  isDisabled: boolean;
  quote: QuoteRecord | null;
  setQuote: (quote: QuoteRecord | null) => void;
  contextItems: ContextItem[];
  onSend: (text: string, attachments: Attachment[]) => boolean | Promise<boolean>;
  onQueue: (text: string, attachments: Attachment[]) => boolean | Promise<boolean>;
  onCancel: () => void;
  /** Opens an attachment: an image in the lightbox, a document in its preview. */
  onOpenAttachment?: (attachment: Attachment) => void;
}

const hasChips = (element: HTMLElement) => element.querySelector("[data-directive]") !== null;

/** The input area at the foot of the chat: the editor, its lists and pickers, attachments and sending. */
export function Composer(props: ComposerProps) {
  const { threadId, isRunning, isDisabled, quote, setQuote, contextItems } = props;
  const editor = useRef<HTMLDivElement>(null);
  const frame = useRef<HTMLDivElement>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const composing = useRef(false);
  const lastCompositionEnd = useRef<number | null>(null);
  const savedRange = useRef<Range | null>(null);
  const [empty, setEmpty] = useState(true);
  const [status, setStatus] = useTimedValue<string>(STATUS_MS);
  const workDir = useWorkDir((s) => s.workDir);
  useAppStore((s) => s.currentModel);
  useAppStore((s) => s.modelGroups);
  const multimodal = appStore.currentModelIsMultimodal();

  const refreshEmpty = useCallback(() => {
    const element = editor.current;
    setEmpty(!element || (serialiseNodes(element.childNodes).trim() === "" && !hasChips(element)));
  }, []);

  const suggestions = useSuggestions(editor, workDir, refreshEmpty);
  const polish = usePolish(editor, refreshEmpty);
  const files = useAttachments({ showError: setStatus, isMultimodal: () => appStore.currentModelIsMultimodal() });
  const latest = useRef({ files, polish, suggestions, openedFromAddress: props.openedFromAddress });
  latest.current = { files, polish, suggestions, openedFromAddress: props.openedFromAddress };
  const shownThread = useRef<{ id: string | null } | null>(null);

  // The draft of the conversation being opened comes back; the one being left (or unmounted) is kept.
  // The conversation named by the page address opens once the list is in: what was typed while
  // it was on its way stays in the editor, as it was meant for that conversation.
  useLayoutEffect(() => {
    const element = editor.current;
    if (!element) return;
    const left = shownThread.current;
    shownThread.current = { id: threadId };
    if (left && latest.current.openedFromAddress) {
      composerDrafts.take(left.id);
    } else {
      const draft = composerDrafts.take(threadId);
      restoreContent(element, draft?.nodes ?? []);
      latest.current.files.replace(draft?.attachments ?? []);
    }
    refreshEmpty();
    return () => {
      const { files: current, polish: polishing, suggestions: lists } = latest.current;
      const hasText = serialiseNodes(element.childNodes).trim() !== "" || hasChips(element);
      composerDrafts.store(threadId, { nodes: cloneContent(element), attachments: current.current() }, hasText);
      polishing.reset();
      lists.close();
    };
  }, [threadId, refreshEmpty]);

  // The editor holds plain text and chips only: bold, italics and the like are refused.
  useEffect(() => {
    const element = editor.current;
    const refuseFormatting = (event: InputEvent) => {
      if (event.inputType.startsWith("format")) event.preventDefault();
    };
    element?.addEventListener("beforeinput", refuseFormatting);
    return () => element?.removeEventListener("beforeinput", refuseFormatting);
  }, []);

  // At mount the editor takes the focus unless the user has put it on another control already;
  // on every request, also one made before it mounted (a new conversation begun from another
  // view). The effect runs after the draft of a new conversation is in place.
  const focusRequests = useComposerFocusRequests();
  useEffect(() => {
    const element = editor.current;
    const requested = meetFocusRequest(focusRequests);
    if (!element || (!requested && document.activeElement !== null && document.activeElement !== document.body)) return;
    element.focus({ preventScroll: true });
    placeCaretAtEnd(element);
  }, [focusRequests]);

  useEffect(() => {
    if (workDirStore.getState().loadedFor !== threadId || threadId === null) void workDirStore.load(threadId);
  }, [threadId]);

  const flash = usePrefill({
    editor,
    frame,
    refused: () => isDisabled || latest.current.polish.polishing,
    onFilled: refreshEmpty,
  });

  const hasContent = !empty || files.attachments.length > 0;

  const clear = () => {
    const element = editor.current;
    if (element) {
      element.replaceChildren();
      // A selection that spanned the old content would stay painted over the empty editor.
      if (document.activeElement === element) placeCaretAtEnd(element);
    }
    polish.reset();
    files.replace([]);
    suggestions.close();
    refreshEmpty();
  };

  const send = async () => {
    const element = editor.current;
    if (!element || polish.polishing || files.busy) return;
    const serialised = serialiseNodes(element.childNodes);
    if (serialised.trim() === "" && files.attachments.length === 0) return;
    const message = composeMessage(serialised, documentNames(files.attachments));
    const attachments = files.attachments;
    if (isDisabled) {
      if (await props.onQueue(message, attachments)) clear();
      else setStatus("暂时无法加入队列，请稍后再试");
      return;
    }
    const nodes = cloneContent(element);
    clear();
    if (await props.onSend(message, attachments)) return;
    if (editor.current && editor.current.childNodes.length === 0 && files.current().length === 0) {
      restoreContent(editor.current, nodes);
      files.replace(attachments);
      placeCaretAtEnd(editor.current);
      refreshEmpty();
      setStatus("发送失败，内容已恢复，请重试");
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const action = keyAction(
      {
        key: event.key,
        shiftKey: event.shiftKey,
        ctrlKey: event.ctrlKey,
        metaKey: event.metaKey,
        isComposing: event.nativeEvent.isComposing,
        keyCode: event.keyCode,
      },
      { composing: composing.current, lastCompositionEnd: lastCompositionEnd.current, now: Date.now(), list: suggestions.list },
    );
    if (action === "default") return;
    event.preventDefault();
    if (action === "line-break") {
      suggestions.close();
      document.execCommand("insertLineBreak");
    } else if (action === "list-next") suggestions.move(1);
    else if (action === "list-prev") suggestions.move(-1);
    else if (action === "list-pick") suggestions.pick(suggestions.selected);
    else if (action === "list-close") suggestions.close();
    else if (action === "send") void send();
  };

  const onInput = () => {
    refreshEmpty();
    suggestions.update();
    // A message is on its way: its answer then finds the renderer loaded.
    preloadMarkdown();
  };

  // Only plain text comes in, whatever the clipboard or the drag carries.
  const onPaste = (event: ClipboardEvent<HTMLDivElement>) => {
    event.preventDefault();
    const data = event.clipboardData;
    const pasted = [...Array.from(data.files), ...Array.from(data.items).flatMap((item) => (item.kind === "file" ? [item.getAsFile()] : []))];
    const unique = [...new Set(pasted.filter((file): file is File => file !== null))];
    if (unique.some((file) => classifyFile(file) !== "unsupported")) return files.addFiles(unique);
    if (editor.current) insertPlainText(editor.current, data.getData("text/plain"));
    onInput();
  };
  const onDrop = (event: DragEvent<HTMLDivElement>) => {
    event.preventDefault();
    if (editor.current) insertPlainText(editor.current, event.dataTransfer.getData("text/plain"));
    refreshEmpty();
  };

  const onBlur = () => {
    const selection = window.getSelection();
    const range = selection && selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
    if (range && editor.current?.contains(range.commonAncestorContainer)) savedRange.current = range.cloneRange();
    suggestions.onBlur();
  };

  const insertContext = (item: ContextItem) => {
    const element = editor.current;
    if (!element || hasContextChip(element, item.name)) return;
    insertChipAt(element, savedRange.current, contextChip(item.type, contextTitle(item), item.name));
    savedRange.current = null;
    element.focus();
    refreshEmpty();
  };

  return (
    <div className="px-4 pb-3">
      <div
        ref={frame}
        data-composer=""
        data-flash={flash || undefined}
        className={cn(
          "relative rounded-xl border border-border bg-bg-elev shadow-sm transition-shadow duration-200",
          flash && "ring-2 ring-accent/40",
        )}
      >
        {quote && <QuoteBar text={quote.text} onClear={() => setQuote(null)} />}
        <AttachmentRow attachments={files.attachments} pending={files.pending} onRemove={files.remove} onOpen={props.onOpenAttachment} />
        <div className="relative">
          {empty && (
            <div aria-hidden className="pointer-events-none absolute left-3.5 top-3 text-[14px] text-ink-4">
              {props.placeholder}
            </div>
          )}
          <div
            ref={editor}
            role="textbox"
            aria-multiline="true"
            aria-label="消息输入框"
            {...{ [FOCUS_HOME]: "" }}
            aria-placeholder={props.placeholder}
            contentEditable={!polish.polishing}
            suppressContentEditableWarning
            spellCheck={false}
            onKeyDown={onKeyDown}
            onInput={onInput}
            onPaste={onPaste}
            onDrop={onDrop}
            onBlur={onBlur}
            onFocus={suggestions.onFocus}
            onKeyUp={(event) => (event.key.startsWith("Arrow") && suggestions.list !== "entries" ? suggestions.update() : undefined)}
            onClick={suggestions.update}
            onCompositionStart={() => (composing.current = true)}
            onCompositionEnd={() => {
              composing.current = false;
              lastCompositionEnd.current = Date.now();
            }}
            className="max-h-[240px] min-h-[52px] overflow-y-auto whitespace-pre-wrap break-words px-3.5 py-3 text-[14px] leading-[22px] text-ink outline-none"
          />
          {polish.polishing && <div aria-hidden className="composer-polish-line absolute inset-x-3 bottom-0 h-[2px] overflow-hidden rounded-full" />}
        </div>
        {/* A narrow composer wraps the pickers onto more lines; polish and send keep their place. */}
        <div className="flex items-end gap-1 px-2 pb-2">
          <div className="flex min-w-0 flex-1 flex-wrap items-center gap-1">
            <Button size="icon" variant="ghost" title={multimodal ? "添加图片或文档" : "添加文档"} aria-label={multimodal ? "添加图片或文档" : "添加文档"} onClick={() => fileInput.current?.click()}>
              {multimodal ? <Paperclip aria-hidden size={14} /> : <FileText aria-hidden size={14} />}
            </Button>
            <input
              ref={fileInput}
              type="file"
              multiple
              hidden
              accept={ACCEPTED_FILES}
              data-testid="composer-file-input"
              onChange={(event) => {
                files.addFiles(Array.from(event.target.files ?? []));
                event.target.value = "";
              }}
            />
            <ContextPicker items={contextItems} onPick={insertContext} />
            <ModelPicker />
            <WorkDirButton threadId={threadId} />
          </div>
          <div className="flex shrink-0 items-center gap-1">
            {polish.canUndo && (
              <Button size="sm" variant="ghost" title="还原润色前的原文" onClick={polish.undo}>
                <Undo2 aria-hidden size={13} />
                撤销润色
              </Button>
            )}
            {polish.failed && <span className="px-1 text-[12px] text-err">润色失败</span>}
            <Button
              size="icon"
              variant="ghost"
              title={polish.polishing ? "润色中…" : "润色：把当前输入优化成更清晰的指令"}
              aria-label={polish.polishing ? "润色中…" : "润色：把当前输入优化成更清晰的指令"}
              disabled={empty || isRunning || polish.polishing}
              onClick={() => void polish.start()}
            >
              <Wand2 aria-hidden size={14} className={polish.polishing ? "animate-pulse" : undefined} />
            </Button>
            <SendButtons isRunning={isRunning} hasContent={hasContent} busy={files.busy} onSend={() => void send()} onCancel={props.onCancel} />
          </div>
        </div>
      </div>
      {status && (
        <div role="alert" className="px-1 pt-1.5 text-[12px] text-err">
          {status}
        </div>
      )}
      <ComposerLists anchor={frame} suggestions={suggestions} workDir={workDir} />
    </div>
  );
}
