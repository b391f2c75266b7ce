// The attachments of the message being written, and the files still being read.

import { useCallback, useRef, useState } from "react";
import { classifyFile } from "./attachmentFiles";
import { MAX_DOCUMENTS, type Attachment, type PendingAttachment } from "./attachmentRecord";
import { readDataUrl, readDocumentAttachment } from "./readAttachment";

export interface AttachmentsDeps {
  showError: (text: string) => void;
  isMultimodal: () => boolean;
}

const countDocuments = (list: readonly Attachment[]) => list.filter((attachment) => attachment.kind === "document").length;

let nextPendingId = 1;

export function useAttachments({ showError, isMultimodal }: AttachmentsDeps) {
  const [attachments, setAttachments] = useState<Attachment[]>([]);
  const [pending, setPending] = useState<PendingAttachment[]>([]);
  // Kept beside the state so that quick additions count each other's documents.
  const list = useRef<Attachment[]>([]);
  const reading = useRef<PendingAttachment[]>([]);

  const setList = useCallback((next: Attachment[]) => {
    list.current = next;
    setAttachments(next);
  }, []);
  const setReading = (next: PendingAttachment[]) => {
    reading.current = next;
    setPending(next);
  };

  const addFiles = useCallback(
    (files: readonly File[]) => {
      const accepted = files.map((file) => ({ file, kind: classifyFile(file) })).filter((entry) => entry.kind !== "unsupported");
      if (accepted.length === 0) return showError("不支持所选文件格式");
      const readable = accepted.filter((entry) => entry.kind !== "image");
      if (countDocuments(list.current) + reading.current.length + readable.length > MAX_DOCUMENTS) {
        return showError(`每条消息最多上传 ${MAX_DOCUMENTS} 个文档`);
      }
      for (const { file, kind } of readable) {
        const entry: PendingAttachment = { id: `pending-${nextPendingId++}`, name: file.name, operation: kind === "document" ? "parse" : "read" };
        setReading([...reading.current, entry]);
        void readDocumentAttachment(file, kind === "document" ? "document" : "text").then((read) => {
          setReading(reading.current.filter((item) => item !== entry));
          if (read.ok) setList([...list.current, read.value]);
          else showError(read.error);
        });
      }
      for (const { file } of accepted.filter((entry) => entry.kind === "image")) {
        if (!isMultimodal()) {
          showError("当前模型不支持图片");
          continue;
        }
        readDataUrl(file).then(
          (dataUrl) => setList([...list.current, { kind: "image", mime: file.type, data_url: dataUrl, name: file.name }]),
          (error: unknown) => console.warn("读取图片失败", error),
        );
      }
    },
    [showError, isMultimodal, setList],
  );

  const remove = useCallback((index: number) => setList(list.current.filter((_, position) => position !== index)), [setList]);

  /** The list as it is now, also before the next render. */
  const current = useCallback(() => list.current, []);

  return { attachments, pending, busy: pending.length > 0, addFiles, remove, replace: setList, current };
}
