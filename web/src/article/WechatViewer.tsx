// The article-writing panel beside the chat: the newest article laid out with a
// theme in a mock PC or iPhone frame, its pictures generated per marker, and the
// ways to take the layout to the public-account editor.

import { useEffect, useRef } from "react";
import { apiClient, resolveApiUrl } from "../api";
import { articleStore, useArticleStore } from "../stores/articleStore";
import { ArticleBody } from "./ArticleBody";
import { ArticleHeader } from "./ArticleHeader";
import { writePlainText, writeRichText } from "./articleClipboard";
import { buildArticleHtml, cleanArticleClone } from "./articleHtml";
import { articleThemes, DEFAULT_THEME, themeOf } from "./articleThemes";
import { articleTitle } from "./articleTitle";
import { EmptyArticle } from "./EmptyArticle";
import { hasImage, readImageCard } from "./imageCard";
import { PreviewFrame, previewMode, type PreviewMode } from "./PreviewFrame";
import { useCopiedMark } from "./useCopiedMark";
import { useElementWidth } from "./useElementWidth";
import { useFollowEnd } from "./useFollowEnd";
import { useOrphanPruning } from "./useOrphanPruning";
import { useThrottledText } from "./useThrottledText";

const AREA_PADDING = 48;
const UNMEASURED_AVAILABLE = 720;
const IMAGES_ZIP_NAME = "wechat-images.zip";

function downloadImages(threadId: string | null): void {
  if (threadId === null) return;
  const link = document.createElement("a");
  link.href = resolveApiUrl(apiClient.wechat.imagesZipUrl(threadId));
  link.download = IMAGES_ZIP_NAME;
  document.body.append(link);
  link.click();
  link.remove();
}

export default function WechatViewer() {
  const content = useArticleStore((s) => s.articleContent);
  const mode = previewMode(useArticleStore((s) => s.previewMode));
  const themeKey = useArticleStore((s) => s.activeTheme);
  const threadId = useArticleStore((s) => s.threadId);
  const cards = useArticleStore((s) => s.cards);
  const text = useThrottledText(content);
  const theme = themeOf(themeKey);
  const background = String(theme.styles.container.backgroundColor);

  const area = useRef<HTMLDivElement>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const body = useRef<HTMLDivElement>(null);
  const areaWidth = useElementWidth(area, UNMEASURED_AVAILABLE + AREA_PADDING);
  const onScroll = useFollowEnd(scroller, text, threadId);
  const [richCopied, markRichCopied] = useCopiedMark(text);
  const [sourceCopied, markSourceCopied] = useCopiedMark(text);
  useOrphanPruning(text);

  useEffect(() => {
    void articleStore.loadImageModels();
  }, []);

  const hasText = text !== "";
  const hasImages = Object.values(cards).some((card) => hasImage(readImageCard(card)));

  const copyRich = async () => {
    if (!body.current) return;
    try {
      await writeRichText(buildArticleHtml(body.current, background), cleanArticleClone(body.current).textContent ?? "");
      markRichCopied();
    } catch (error) {
      console.error("复制排版失败：", error);
    }
  };

  const copySource = async () => {
    try {
      await writePlainText(buildArticleHtml(body.current, background));
      markSourceCopied();
    } catch (error) {
      console.error("复制源码失败：", error);
    }
  };

  return (
    <section data-wechat-viewer="" aria-label="公众号排版" className="flex h-full min-w-0 flex-col bg-bg">
      <ArticleHeader
        mode={mode}
        onModeChange={(next: PreviewMode) => articleStore.setPreviewMode(next)}
        theme={Object.hasOwn(articleThemes, themeKey) ? themeKey : DEFAULT_THEME}
        onThemeChange={(key) => articleStore.setActiveTheme(key)}
        hasText={hasText}
        hasImages={hasImages}
        onDownloadImages={() => downloadImages(threadId)}
        onCopySource={() => void copySource()}
        sourceCopied={sourceCopied}
        onCopyRich={() => void copyRich()}
        richCopied={richCopied}
      />
      <div
        ref={area}
        data-preview-area=""
        className="flex min-h-0 flex-1 justify-center overflow-auto p-6"
        style={{ alignItems: mode === "iphone" ? "center" : "stretch" }}
      >
        {hasText ? (
          <PreviewFrame
            mode={mode}
            availableWidth={areaWidth - AREA_PADDING}
            title={articleTitle(text)}
            background={background}
            contentRef={scroller}
            onContentScroll={onScroll}
          >
            <ArticleBody ref={body} text={text} theme={theme} />
          </PreviewFrame>
        ) : (
          <EmptyArticle />
        )}
      </div>
    </section>
  );
}
