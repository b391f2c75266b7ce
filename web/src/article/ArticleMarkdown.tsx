// One Markdown stretch of the article, every element carrying its theme's inline
// style. Raw HTML in the text is shown as text, never as markup.

import { createElement, memo, type CSSProperties } from "react";
import ReactMarkdown, { type Components } from "react-markdown";
import remarkGfm from "remark-gfm";
import type { ArticleTheme } from "./articleThemes";

const STYLED_TAGS = ["h1", "h3", "p", "blockquote", "ul", "ol", "li", "strong", "table", "th", "td", "hr", "em", "del", "img"] as const;

const LANGUAGE_CLASS = /(?:^|\s)language-\S+/;

type StyledTag = (typeof STYLED_TAGS)[number];

/** The tag with the theme's declarations in place of any style of its own. */
function styledTag(tag: StyledTag, style: CSSProperties) {
  return function Styled({ node: _node, style: _style, ...props }: { node?: unknown; style?: unknown; [prop: string]: unknown }) {
    return createElement(tag, { ...props, style });
  };
}

function articleComponents(theme: ArticleTheme): Components {
  const { styles, h2Span } = theme;
  const components: Components = Object.fromEntries(STYLED_TAGS.map((tag) => [tag, styledTag(tag, styles[tag])]));
  components.h2 = ({ children }) =>
    h2Span ? (
      <h2 style={styles.h2}>
        <span style={h2Span}>{children}</span>
      </h2>
    ) : (
      <h2 style={styles.h2}>{children}</h2>
    );
  components.a = ({ href, title, children }) => (
    <a href={href} title={title} target="_blank" rel="noopener noreferrer" style={styles.a}>
      {children}
    </a>
  );
  // The code element makes its own pre block, so the block itself adds nothing.
  components.pre = ({ children }) => <>{children}</>;
  components.code = ({ className, children }) =>
    className !== undefined && LANGUAGE_CLASS.test(className) ? (
      <pre style={styles.codeBlock}>
        <code>{children}</code>
      </pre>
    ) : (
      <code style={styles.inlineCode}>{children}</code>
    );
  return components;
}

const componentsByTheme = new WeakMap<ArticleTheme, Components>();

function componentsOf(theme: ArticleTheme): Components {
  let components = componentsByTheme.get(theme);
  if (!components) {
    components = articleComponents(theme);
    componentsByTheme.set(theme, components);
  }
  return components;
}

export const ArticleMarkdown = memo(function ArticleMarkdown({ text, theme }: { text: string; theme: ArticleTheme }) {
  return (
    <ReactMarkdown remarkPlugins={[remarkGfm]} components={componentsOf(theme)}>
      {text}
    </ReactMarkdown>
  );
});
