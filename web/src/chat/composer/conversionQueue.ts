// Document conversions, one at a time, through one background worker: the worker is made on
// first use and kept, replaced after a timeout or a failure of its own.

import { extensionOf } from "./attachmentFiles";
import type { ConversionReply, ConversionRequest } from "./converterProtocol";
import { DEFAULT_CONVERSION_FAILURE } from "./converterProtocol";
import { failure, success, type Outcome } from "./outcome";

const MAX_RESULT_BYTES = 2 * 1024 * 1024;
export const CONVERSION_TIMEOUT_MS = 30_000;

const CODE_TEXTS: Record<string, string> = {
  encrypted: "文档已加密，暂时无法读取",
  unsupported: "不支持该文档，扫描版 PDF 暂不支持 OCR",
  malformed: "文档结构损坏，无法提取有效内容",
  resourceLimit: "文档结构过于复杂，已停止转换",
  missingPart: "文档缺少必要内容，无法完成转换",
};

// "unsupported" from any other document than a PDF: a version of its format the converter does not read.
const UNSUPPORTED_VERSION_TEXT = "不支持该文档的格式版本，请用办公软件另存为新版格式后重试";

/** What the queue needs of a worker. */
export interface ConversionWorker {
  postMessage(message: ConversionRequest, transfer: Transferable[]): void;
  terminate(): void;
  onmessage: ((event: MessageEvent<ConversionReply>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
}

/** The text the user sees for a worker's answer. */
export function conversionOutcome(reply: ConversionReply, name: string): Outcome<string> {
  if (!reply.ok && reply.code === "unsupported" && extensionOf(name) !== "pdf") return failure(UNSUPPORTED_VERSION_TEXT);
  if (!reply.ok) return failure((reply.code && CODE_TEXTS[reply.code]) || reply.message || DEFAULT_CONVERSION_FAILURE);
  if (reply.markdown.trim() === "") return failure(`文档转换结果为空：${name}`);
  if (new TextEncoder().encode(reply.markdown).byteLength > MAX_RESULT_BYTES) return failure(`文档转换结果超过 2 MB：${name}`);
  return success(reply.markdown);
}

interface Pending {
  settle(outcome: Outcome<string>): void;
  name: string;
}

export function createConversionQueue(makeWorker: () => ConversionWorker, timeoutMs = CONVERSION_TIMEOUT_MS) {
  let worker: ConversionWorker | null = null;
  let nextId = 1;
  let chain: Promise<unknown> = Promise.resolve();
  const pending = new Map<number, Pending>();

  const discard = (which: ConversionWorker) => {
    which.terminate();
    if (worker === which) worker = null;
  };

  const workerForUse = (): ConversionWorker => {
    if (worker) return worker;
    const made = makeWorker();
    made.onmessage = (event) => {
      const entry = pending.get(event.data.id);
      if (!entry) return;
      pending.delete(event.data.id);
      entry.settle(conversionOutcome(event.data, entry.name));
    };
    made.onerror = (event) => {
      event.preventDefault?.();
      const waiting = [...pending.values()];
      pending.clear();
      discard(made);
      for (const entry of waiting) entry.settle(failure("文档转换组件加载失败"));
    };
    worker = made;
    return made;
  };

  const run = (name: string, bytes: ArrayBuffer) =>
    new Promise<Outcome<string>>((resolve) => {
      const id = nextId++;
      let timer: ReturnType<typeof setTimeout> | undefined;
      const settle = (outcome: Outcome<string>) => {
        clearTimeout(timer);
        resolve(outcome);
      };
      let target: ConversionWorker | null = null;
      try {
        target = workerForUse();
        pending.set(id, { settle, name });
        target.postMessage({ id, name, bytes }, [bytes]);
      } catch (error) {
        pending.delete(id);
        if (target) discard(target);
        settle(failure(error instanceof Error && error.message ? error.message : "文档转换组件启动失败"));
        return;
      }
      const started = target;
      timer = setTimeout(() => {
        pending.delete(id);
        discard(started);
        resolve(failure(`文档转换超过 30 秒：${name}`));
      }, timeoutMs);
    });

  /** Converts after every earlier conversion has ended; a failure does not hold up the next. */
  const convert = (name: string, bytes: ArrayBuffer): Promise<Outcome<string>> => {
    const result = chain.then(() => run(name, bytes));
    chain = result.catch(() => undefined);
    return result;
  };

  return { convert };
}
