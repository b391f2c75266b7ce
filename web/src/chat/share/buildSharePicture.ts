// Building the shared picture: the selected messages cloned into an off-screen card
// (visualizations as their snapshots, images made self-contained, sensitive text
// masked, a footer with the word mark), rendered to PNG and checked.

import { captureFrame } from "./frameCapture";
import { maskSensitiveText } from "./maskSensitive";
import { blankCount, decodePicture, regionPainted, type Region } from "./pictureChecks";
import { hasEnough, sharePixelRatio } from "./pictureMath";
import { releaseContainment } from "./releaseContainment";

export const SHARE_TEXTS = {
  nothingSelected: "请至少选择一条消息",
  visualizationNotReady: "可视化尚未渲染完成，请稍后重试",
  imagesNotReady: "消息图片尚未加载完成，请稍后重试",
  blank: "图片内容未能正确渲染，请重试",
  notPainted: "可视化未能完整绘制，请稍后重试",
} as const;

const IMAGE_WAIT_MS = 5_000;
const RENDER_ATTEMPTS = 3;
const MONO = 'ui-monospace, "SF Mono", Menlo, Monaco, Consolas, monospace';
const SANS = '-apple-system, BlinkMacSystemFont, "PingFang SC", "Hiragino Sans GB", "Segoe UI", "Microsoft YaHei", sans-serif';
const CARD_STYLE = `
[data-share-card] *, [data-share-card] *::before, [data-share-card] *::after { animation: none !important; transition: none !important; scrollbar-width: none !important; }
[data-share-card] *::-webkit-scrollbar { display: none !important; }
[data-share-card] img { opacity: 1 !important; filter: none !important; transform: none !important; }
`;

const nextFrame = () => new Promise<void>((done) => requestAnimationFrame(() => done()));
const twoFrames = async () => {
  await nextFrame();
  await nextFrame();
};

/** Waits until an image has loaded or failed (at most 5 s), then for its decoding. */
async function settleImage(image: HTMLImageElement): Promise<void> {
  if (!image.complete) {
    await new Promise<void>((done) => {
      const end = () => {
        clearTimeout(limit);
        image.removeEventListener("load", end);
        image.removeEventListener("error", end);
        done();
      };
      const limit = setTimeout(end, IMAGE_WAIT_MS);
      image.addEventListener("load", end);
      image.addEventListener("error", end);
    });
  }
  await image.decode().catch(() => undefined);
}

/** Object addresses of the images' sources, fetched with credentials, one fetch per source. */
async function selfContained(images: HTMLImageElement[], owned: string[]): Promise<Map<string, string>> {
  await Promise.all(images.map(settleImage));
  const sources = [...new Set(images.map((image) => image.currentSrc || image.src))].filter(
    (src) => src !== "" && !src.startsWith("data:") && !src.startsWith("blob:"),
  );
  const addresses = new Map<string, string>();
  await Promise.all(
    sources.map(async (src) => {
      try {
        const answer = await fetch(src, { credentials: "include" });
        if (!answer.ok) return;
        const address = URL.createObjectURL(await answer.blob());
        owned.push(address);
        addresses.set(src, address);
      } catch {
        // The image keeps its own address.
      }
    }),
  );
  return addresses;
}

function imageOf(src: string, width: number, height: number, alt: string): HTMLImageElement {
  const image = document.createElement("img");
  image.src = src;
  image.alt = alt;
  image.width = Math.max(1, Math.round(width));
  image.height = Math.max(1, Math.round(height));
  image.style.objectFit = "contain";
  image.style.maxWidth = "100%";
  return image;
}

function setFonts(card: HTMLElement, wordMark: HTMLElement): void {
  for (const element of card.querySelectorAll<HTMLElement>("*")) {
    if (wordMark.contains(element)) continue;
    element.style.fontFamily = element.closest("code, pre, kbd, samp") ? MONO : SANS;
  }
}

function footer(): HTMLElement {
  const bar = document.createElement("div");
  bar.setAttribute("data-share-footer", "");
  bar.style.cssText = "display:flex;justify-content:flex-end;padding:16px 8px 4px;border-top:1px solid rgba(0,0,0,.08);margin-top:12px";
  const mark = document.createElement("span");
  mark.textContent = "Korvel";
  mark.style.cssText = 'font: 600 15px/1 "Inter", -apple-system, "Segoe UI", sans-serif; letter-spacing: .02em; color: var(--ink-3, #777)';
  bar.append(mark);
  return bar;
}

type ImageState = "ready" | "broken" | "pending";

function stateOf(image: HTMLImageElement): ImageState {
  if (image.naturalWidth > 0) return "ready";
  if (!image.getAttribute("src") || image.complete || image.getBoundingClientRect().width === 0) return "broken";
  return "pending";
}

/** Waits for every image of the card and draws it once, so that it is decoded. */
async function warm(images: HTMLImageElement[]): Promise<void> {
  await Promise.all(images.map(settleImage));
  const canvas = document.createElement("canvas");
  canvas.width = 1;
  canvas.height = 1;
  const context = canvas.getContext("2d");
  for (const image of images) {
    try {
      if (image.naturalWidth > 0) context?.drawImage(image, 0, 0, 1, 1);
    } catch {
      // An image that cannot be drawn is judged by its state below.
    }
  }
}

function backgroundOf(card: HTMLElement): string {
  const own = getComputedStyle(card).backgroundColor;
  if (own && own !== "transparent" && own !== "rgba(0, 0, 0, 0)") return own;
  return getComputedStyle(document.documentElement).getPropertyValue("--bg").trim() || "#FAFAF7";
}

/** Copies one selected message into the card; the snapshot images are returned. */
function cloneInto(card: HTMLElement, source: HTMLElement, snapshots: Map<HTMLIFrameElement, string>, addresses: Map<string, string>): HTMLImageElement[] {
  const clone = source.cloneNode(true) as HTMLElement;
  clone.querySelectorAll("[data-share-strip]").forEach((element) => element.remove());
  for (const element of [clone, ...clone.querySelectorAll<HTMLElement>("[class]")]) {
    element.classList.remove("animate-overlay-in");
    element.removeAttribute("data-share-selected");
  }
  clone.querySelectorAll<HTMLElement>("[data-sd-animate], [style*='animation']").forEach((element) => {
    element.style.animation = "none";
    element.style.opacity = "1";
    element.style.filter = "none";
  });
  const originalImages = [...source.querySelectorAll("img")];
  clone.querySelectorAll("img").forEach((image, index) => {
    const original = originalImages[index];
    const src = original ? original.currentSrc || original.src : image.src;
    image.src = addresses.get(src) ?? src;
    image.loading = "eager";
    image.decoding = "sync";
    image.removeAttribute("srcset");
  });
  const taken: HTMLImageElement[] = [];
  const frames = [...source.querySelectorAll("iframe")];
  clone.querySelectorAll("iframe").forEach((frame, index) => {
    const original = frames[index];
    const snapshot = original && snapshots.get(original);
    if (!original || !snapshot) return;
    const box = original.getBoundingClientRect();
    const image = imageOf(snapshot, box.width, box.height, original.title || "可视化");
    frame.replaceWith(image);
    taken.push(image);
  });
  const canvases = [...source.querySelectorAll("canvas")];
  clone.querySelectorAll("canvas").forEach((canvas, index) => {
    const original = canvases[index];
    if (!original) return;
    try {
      const box = original.getBoundingClientRect();
      canvas.replaceWith(imageOf(original.toDataURL("image/png"), box.width, box.height, ""));
    } catch {
      // A canvas that cannot be read stays as it is.
    }
  });
  card.append(clone);
  return taken;
}

/** The PNG data URL of the selected messages, or an error with the text to show. */
export async function buildSharePicture(selectedIds: readonly string[]): Promise<string> {
  const wanted = new Set(selectedIds);
  const elements = [...document.querySelectorAll<HTMLElement>("[data-share-message-id]")].filter((element) =>
    wanted.has(element.dataset.shareMessageId ?? ""),
  );
  if (elements.length === 0) throw new Error(SHARE_TEXTS.nothingSelected);
  const { toPng } = await import("html-to-image");

  const owned: string[] = [];
  let card: HTMLElement | null = null;
  try {
    const frames = elements.flatMap((element) => [...element.querySelectorAll("iframe")]);
    const [captures, addresses] = await Promise.all([
      Promise.all(frames.map((frame) => captureFrame(frame).catch(() => null))),
      selfContained(elements.flatMap((element) => [...element.querySelectorAll("img")]), owned),
    ]);
    captures.forEach((address) => address && owned.push(address));
    if (captures.some((address) => address === null)) throw new Error(SHARE_TEXTS.visualizationNotReady);
    const snapshots = new Map(frames.map((frame, index) => [frame, captures[index]!]));

    card = document.createElement("div");
    card.setAttribute("data-share-card", "");
    const reading = getComputedStyle(document.documentElement).getPropertyValue("--chat-reading-width").trim();
    card.style.cssText = `position:fixed;top:0;left:0;width:${reading || "680px"};opacity:0;pointer-events:none;padding:24px;box-sizing:border-box;z-index:-1`;
    const snapshotImages = elements.flatMap((element) => cloneInto(card!, element, snapshots, addresses));
    maskSensitiveText(card);
    const style = document.createElement("style");
    style.textContent = CARD_STYLE;
    card.prepend(style);
    const end = footer();
    card.append(end);
    setFonts(card, end);
    releaseContainment(card);
    document.body.append(card);

    const cardImages = [...card.querySelectorAll("img")];
    await warm(cardImages);
    const unready = cardImages.filter((image) => stateOf(image) !== "ready");
    if (unready.some((image) => snapshotImages.includes(image))) throw new Error(SHARE_TEXTS.visualizationNotReady);
    if (unready.some((image) => stateOf(image) === "pending")) throw new Error(SHARE_TEXTS.imagesNotReady);
    // A broken image is left out rather than hidden: the renderer would still try to embed it, and fail.
    unready.forEach((image) => image.remove());
    const images = cardImages.filter((image) => image.isConnected);

    card.style.opacity = "1";
    card.style.left = "-12000px";
    await twoFrames();

    const backgroundColor = backgroundOf(card);
    const width = Math.max(1, card.scrollWidth);
    const height = Math.max(1, card.scrollHeight);
    const pixelRatio = sharePixelRatio(width, height);
    const cardBox = card.getBoundingClientRect();
    const regions: Region[] = snapshotImages.map((image) => {
      const box = image.getBoundingClientRect();
      return { x: box.left - cardBox.left, y: box.top - cardBox.top, width: box.width, height: box.height };
    });

    for (let n = 0; n < RENDER_ATTEMPTS; n++) {
      if (n > 0) {
        await warm(images);
        await twoFrames();
      }
      const png = await toPng(card, {
        width,
        height,
        pixelRatio,
        backgroundColor,
        skipFonts: true,
        cacheBust: false,
        style: { position: "static", left: "0", top: "0", opacity: "1", visibility: "visible", zIndex: "auto" },
      });
      if (!hasEnough(await blankCount(png, 24), 8, 0.0005)) throw new Error(SHARE_TEXTS.blank);
      if (regions.length === 0) return png;
      const picture = await decodePicture(png);
      const scale = picture ? picture.naturalWidth / width : 0;
      if (picture && regions.every((region) => regionPainted(picture, region, scale))) return png;
    }
    throw new Error(SHARE_TEXTS.notPainted);
  } finally {
    card?.remove();
    owned.forEach((address) => URL.revokeObjectURL(address));
  }
}
