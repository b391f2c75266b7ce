// A snapshot of an inline visualization, taken inside its frame: the frame is asked
// with "korvel:visualization-capture" and answers with a PNG data URL.

import { blankCount } from "./pictureChecks";
import { hasEnough, type PixelCount } from "./pictureMath";

const ATTEMPTS = 2;
const BETWEEN_ATTEMPTS_MS = 280;
const REPEAT_MS = 1_500;
const ANSWER_LIMIT_MS = 4_000;
const TOLERANCE = 42;

export const captureRequestId = () => `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8).padEnd(6, "0")}`;

interface Answer {
  dataUrl: string;
  count: PixelCount;
}

const good = (count: PixelCount) => hasEnough(count, 48, 0.01);
const usable = (count: PixelCount) => hasEnough(count, 8, 0.002);

/** One attempt: the first good answer, else the best one seen within the limit. */
function attempt(frame: HTMLIFrameElement, best: { answer: Answer | null }): Promise<boolean> {
  const target = frame.contentWindow;
  if (!target) return Promise.resolve(false);
  const requestId = captureRequestId();
  return new Promise((done) => {
    const ask = () => target.postMessage({ type: "korvel:visualization-capture", requestId }, "*");
    const finish = (taken: boolean) => {
      clearInterval(repeat);
      clearTimeout(limit);
      window.removeEventListener("message", onMessage);
      done(taken);
    };
    const onMessage = (event: MessageEvent) => {
      const data = event.data as { type?: unknown; requestId?: unknown; dataUrl?: unknown } | null;
      if (event.source !== target || !data || data.requestId !== requestId) return;
      if (data.type !== "korvel:visualization-capture-result" || typeof data.dataUrl !== "string") return;
      const dataUrl = data.dataUrl;
      void blankCount(dataUrl, TOLERANCE).then((count) => {
        if (good(count)) {
          best.answer = { dataUrl, count };
          finish(true);
        } else if (!best.answer || count.differing > best.answer.count.differing) {
          best.answer = { dataUrl, count };
        }
      });
    };
    window.addEventListener("message", onMessage);
    const repeat = setInterval(ask, REPEAT_MS);
    const limit = setTimeout(() => finish(false), ANSWER_LIMIT_MS);
    ask();
  });
}

/** The snapshot of a frame as an object address, or null when the frame gave none worth taking. */
export async function captureFrame(frame: HTMLIFrameElement): Promise<string | null> {
  const best: { answer: Answer | null } = { answer: null };
  for (let n = 0; n < ATTEMPTS; n++) {
    if (n > 0) await new Promise((wait) => setTimeout(wait, BETWEEN_ATTEMPTS_MS));
    if (await attempt(frame, best)) break;
  }
  const answer = best.answer;
  if (!answer || (!good(answer.count) && !usable(answer.count))) return null;
  return URL.createObjectURL(await (await fetch(answer.dataUrl)).blob());
}
