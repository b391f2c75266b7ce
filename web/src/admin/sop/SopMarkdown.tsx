import ReactMarkdown, { type Components } from "react-markdown";
import rehypeHighlight from "rehype-highlight";
import remarkGfm from "remark-gfm";

const REMARK_PLUGINS = [remarkGfm];
const REHYPE_PLUGINS = [rehypeHighlight];
// A task list's check box is named by its state; the item's text follows it.
const COMPONENTS: Components = {
  input: ({ node: _node, ...props }) =>
    props.type === "checkbox" ? <input {...props} aria-label={props.checked ? "已完成" : "未完成"} /> : <input {...props} />,
};

/** An SOP rendered as GitHub-flavoured Markdown with highlighted code. */
export function SopMarkdown({ content }: { content: string }) {
  return (
    <div data-sop-rendered className="prose-admin mx-auto max-w-[760px] text-[14px] leading-relaxed text-ink">
      <ReactMarkdown remarkPlugins={REMARK_PLUGINS} rehypePlugins={REHYPE_PLUGINS} components={COMPONENTS}>
        {content}
      </ReactMarkdown>
    </div>
  );
}
