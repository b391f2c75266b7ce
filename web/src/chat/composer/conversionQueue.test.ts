import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { conversionOutcome, createConversionQueue, type ConversionWorker } from "./conversionQueue";
import type { ConversionReply, ConversionRequest } from "./converterProtocol";

/** A worker that records what it was sent and answers when the test says so. */
class FakeWorker implements ConversionWorker {
  static made: FakeWorker[] = [];
  received: ConversionRequest[] = [];
  transferred: Transferable[][] = [];
  terminated = false;
  failPost: Error | null = null;
  onmessage: ((event: MessageEvent<ConversionReply>) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  constructor() {
    FakeWorker.made.push(this);
  }
  postMessage(message: ConversionRequest, transfer: Transferable[]) {
    if (this.failPost) throw this.failPost;
    this.received.push(message);
    this.transferred.push(transfer);
  }
  terminate() {
    this.terminated = true;
  }
  answer(reply: ConversionReply) {
    this.onmessage?.({ data: reply } as MessageEvent<ConversionReply>);
  }
  crash() {
    this.onerror?.({ preventDefault() {} } as ErrorEvent);
  }
}

const buffer = (text: string) => new TextEncoder().encode(text).buffer as ArrayBuffer;
const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("conversion queue", () => {
  beforeEach(() => {
    FakeWorker.made = [];
  });
  afterEach(() => vi.useRealTimers());

  it("sends one document at a time with counting ids, the bytes transferred, and keeps the worker", async () => {
    const queue = createConversionQueue(() => new FakeWorker());
    const first = queue.convert("a.docx", buffer("a"));
    const second = queue.convert("b.pdf", buffer("b"));
    await flush();
    const [worker] = FakeWorker.made;
    expect(worker?.received.map(({ id, name }) => [id, name])).toEqual([[1, "a.docx"]]);
    expect(worker?.transferred[0]).toEqual([worker?.received[0]?.bytes]);
    worker?.answer({ id: 1, ok: false, code: "malformed", message: "x" });
    expect(await first).toEqual({ ok: false, error: "文档结构损坏，无法提取有效内容" });
    await flush();
    expect(worker?.received.map(({ id, name }) => [id, name])).toEqual([[1, "a.docx"], [2, "b.pdf"]]);
    worker?.answer({ id: 2, ok: true, markdown: "# 标题" });
    expect(await second).toEqual({ ok: true, value: "# 标题" });
    expect(FakeWorker.made).toHaveLength(1);
  });

  it("gives up after 30 seconds, terminates the worker and makes a new one for the next document", async () => {
    vi.useFakeTimers();
    const queue = createConversionQueue(() => new FakeWorker());
    const hung = queue.convert("slow.pdf", buffer("s"));
    await vi.advanceTimersByTimeAsync(29_999);
    expect(FakeWorker.made[0]?.terminated).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await hung).toEqual({ ok: false, error: "文档转换超过 30 秒：slow.pdf" });
    expect(FakeWorker.made[0]?.terminated).toBe(true);
    const next = queue.convert("next.pdf", buffer("n"));
    await vi.advanceTimersByTimeAsync(0);
    expect(FakeWorker.made).toHaveLength(2);
    FakeWorker.made[1]?.answer({ id: 2, ok: true, markdown: "ok" });
    expect(await next).toEqual({ ok: true, value: "ok" });
  });

  it("a worker error fails the pending conversion and the next one gets a new worker", async () => {
    const queue = createConversionQueue(() => new FakeWorker());
    const first = queue.convert("a.docx", buffer("a"));
    await flush();
    FakeWorker.made[0]?.crash();
    expect(await first).toEqual({ ok: false, error: "文档转换组件加载失败" });
    expect(FakeWorker.made[0]?.terminated).toBe(true);
    const second = queue.convert("b.docx", buffer("b"));
    await flush();
    FakeWorker.made[1]?.answer({ id: 2, ok: true, markdown: "b" });
    expect(await second).toEqual({ ok: true, value: "b" });
  });

  it("a message that cannot be posted fails with the start text and does not stop the chain", async () => {
    const queue = createConversionQueue(() => {
      const worker = new FakeWorker();
      if (FakeWorker.made.length === 1) worker.failPost = new Error("");
      return worker;
    });
    expect(await queue.convert("a.docx", buffer("a"))).toEqual({ ok: false, error: "文档转换组件启动失败" });
    expect(FakeWorker.made[0]?.terminated).toBe(true);
    const second = queue.convert("b.docx", buffer("b"));
    await flush();
    FakeWorker.made[1]?.answer({ id: 2, ok: true, markdown: "b" });
    expect(await second).toEqual({ ok: true, value: "b" });
  });
});

describe("conversion outcome", () => {
  const cases: [ConversionReply, string | null][] = [
    [{ id: 1, ok: false, code: "encrypted", message: "m" }, "文档已加密，暂时无法读取"],
    [{ id: 1, ok: false, code: "unsupported", message: "m" }, "不支持该文档，扫描版 PDF 暂不支持 OCR"],
    [{ id: 1, ok: false, code: "resourceLimit", message: "m" }, "文档结构过于复杂，已停止转换"],
    [{ id: 1, ok: false, code: "missingPart", message: "m" }, "文档缺少必要内容，无法完成转换"],
    [{ id: 1, ok: false, code: "other", message: "自己的说明" }, "自己的说明"],
    [{ id: 1, ok: false, message: "" }, "文档转换失败"],
    [{ id: 1, ok: true, markdown: " \n\t" }, "文档转换结果为空：报告.pdf"],
    [{ id: 1, ok: true, markdown: "字".repeat(700_000) }, "文档转换结果超过 2 MB：报告.pdf"],
    [{ id: 1, ok: true, markdown: "a".repeat(2 * 1024 * 1024) }, null],
  ];
  it.each(cases)("%# answers with the text the user sees", (reply, error) => {
    const outcome = conversionOutcome(reply, "报告.pdf");
    expect(outcome.ok ? null : outcome.error).toBe(error);
  });

  it("tells of an unsupported version, not of scanned PDFs, for other documents", () => {
    const outcome = conversionOutcome({ id: 1, ok: false, code: "unsupported", message: "m" }, "旧表.XLS");
    expect(outcome).toEqual({ ok: false, error: "不支持该文档的格式版本，请用办公软件另存为新版格式后重试" });
  });
});
