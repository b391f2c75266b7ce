import * as DialogPrimitive from "@radix-ui/react-dialog";
import { Pencil, Trash2 } from "lucide-react";
import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { Dialog, DialogContent } from "../../shared/Dialog";
import { errorText } from "../errorText";
import { Loader } from "../Loader";
import { SopMarkdown } from "./SopMarkdown";
import { deleteQuestion } from "./sopModel";

interface SopDocument {
  title: string;
  content: string;
}

export interface SopViewerProps {
  name: string;
  onClose: () => void;
  /** After a save or a deletion, so that the list shows it. */
  onChanged: () => void;
}

function readDocument(answer: unknown, name: string): SopDocument {
  const { title, content } = (answer ?? {}) as { title?: unknown; content?: unknown };
  return { title: typeof title === "string" && title ? title : name, content: typeof content === "string" ? content : "" };
}

/** One SOP: read, edit and delete. Made anew for every SOP opened. */
export function SopViewer({ name, onClose, onChanged }: SopViewerProps) {
  const [document, setDocument] = useState<SopDocument | null>(null);
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState("");

  useEffect(() => {
    let shown = true;
    apiClient.sops.read(name).then(
      (answer) => shown && setDocument(readDocument(answer, name)),
      (failure) => shown && setError(errorText(failure)),
    );
    return () => {
      shown = false;
    };
  }, [name]);

  const startEditing = () => {
    if (!document) return;
    setDraft(document.content);
    setEditing(true);
  };
  const cancelEditing = () => {
    setEditing(false);
    setError("");
  };
  const save = async () => {
    if (!document) return;
    setSaving(true);
    try {
      await apiClient.sops.save(name, draft);
      setDocument({ ...document, content: draft });
      setEditing(false);
      setError("");
      onChanged();
    } catch (failure) {
      setError(`保存失败：${errorText(failure)}`);
    } finally {
      setSaving(false);
    }
  };
  const remove = async () => {
    if (!window.confirm(deleteQuestion(document?.title ?? name))) return;
    try {
      await apiClient.sops.remove(name);
      onChanged();
      onClose();
    } catch (failure) {
      setError(`删除失败：${errorText(failure)}`);
    }
  };

  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent
        aria-describedby={undefined}
        data-sop-viewer={name}
        className="h-[85vh] max-w-4xl"
        onPointerDownOutside={(event) => editing && event.preventDefault()}
        onEscapeKeyDown={(event) => editing && event.preventDefault()}
      >
        <div className="flex shrink-0 items-center gap-2 border-b border-border-hairline px-5 py-3 pr-12">
          <DialogPrimitive.Title className="min-w-0 flex-1 truncate text-[15px] font-semibold text-ink">
            {document?.title ?? name}
          </DialogPrimitive.Title>
          {!editing && document && (
            <Button size="sm" variant="ghost" onClick={startEditing}>
              <Pencil aria-hidden size={13} /> 编辑
            </Button>
          )}
          <Button size="sm" variant="ghost" className="text-red-600 hover:text-red-700" onClick={() => void remove()}>
            <Trash2 aria-hidden size={13} /> 删除
          </Button>
        </div>
        {error && (
          <div role="alert" className="shrink-0 border-b border-red-200 bg-red-50 px-5 py-2 text-[12px] text-red-700 [overflow-wrap:anywhere]">
            {error}
          </div>
        )}
        <div className="min-h-0 flex-1 overflow-y-auto px-6 py-4">
          {!document && <Loader />}
          {document && !editing && <SopMarkdown content={document.content} />}
          {document && editing && (
            <textarea
              aria-label="SOP 内容"
              value={draft}
              onChange={(event) => setDraft(event.target.value)}
              placeholder="SOP 内容（Markdown）"
              spellCheck={false}
              className="h-full w-full resize-none rounded-md border border-border bg-bg-elev p-3 font-mono text-[13px] text-ink outline-none focus:border-accent"
            />
          )}
        </div>
        {editing && (
          <div className="flex shrink-0 justify-end gap-2 border-t border-border-hairline px-5 py-3">
            <Button size="sm" onClick={cancelEditing}>
              取消
            </Button>
            <Button size="sm" variant="primary" disabled={saving} onClick={() => void save()}>
              {saving ? "保存中…" : "保存"}
            </Button>
          </div>
        )}
      </DialogContent>
    </Dialog>
  );
}
