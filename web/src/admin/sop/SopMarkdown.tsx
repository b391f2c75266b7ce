import ReactMarkdown from "react-markdown";
import rehypeHighlight from "rehype-highlight";
import remarkGfm from "remark-gfm";

const REMARK_PLUGINS = [remarkGfm];
const REHYPE_PLUGINS = [rehypeHighlight];

/** An SOP rendered as GitHub-flavoured Markdown with highlighted code. */
export function SopMarkdown({ content }: { content: string }) {
  return (
    <div data-sop-rendered className="prose-admin mx-auto max-w-[760px] text-[14px] leading-relaxed text-ink">
      <ReactMarkdown remarkPlugins={REMARK_PLUGINS} rehypePlugins={REHYPE_PLUGINS}>
        {content}
      </ReactMarkdown>
    </div>
  );
}
