import { AgentMarkdown } from "../AgentMarkdown";

/** A spec or review document as formatted text. */
export function SpecMarkdownPreview({ text }: { text: string }) {
  return (
    <div data-spec-markdown>
      <AgentMarkdown text={text} />
    </div>
  );
}
