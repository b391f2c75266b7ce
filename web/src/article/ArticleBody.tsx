// The article's segments inside the themed container: Markdown stretches, each
// rendered on its own, and one image card per marker.

import { forwardRef } from "react";
import { splitArticleSegments } from "./articleSegments";
import type { ArticleTheme } from "./articleThemes";
import { ArticleImageCard } from "./ArticleImageCard";
import { ArticleMarkdown } from "./ArticleMarkdown";

export const ArticleBody = forwardRef<HTMLDivElement, { text: string; theme: ArticleTheme }>(function ArticleBody({ text, theme }, ref) {
  return (
    <div ref={ref} data-article-body="" style={theme.styles.container}>
      {splitArticleSegments(text).map((segment, index) =>
        segment.kind === "image" ? (
          <ArticleImageCard key={`image-${index}`} prompt={segment.prompt} />
        ) : (
          <ArticleMarkdown key={`text-${index}`} text={segment.text} theme={theme} />
        ),
      )}
    </div>
  );
});
