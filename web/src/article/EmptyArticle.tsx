import { ImageIcon } from "lucide-react";

/** What the panel shows while the conversation has no article yet. */
export function EmptyArticle() {
  return (
    <div className="flex h-full flex-col items-center justify-center gap-2 px-8 text-center">
      <ImageIcon aria-hidden className="h-10 w-10 text-ink-4" />
      <h3 className="text-[14px] font-medium text-ink-2">暂无公众号文章内容</h3>
      <p className="max-w-[320px] text-[12.5px] leading-relaxed text-ink-4">
        在左侧告诉写作助手你要写的选题，生成完毕后此处将自动显示文章排版。
      </p>
    </div>
  );
}
