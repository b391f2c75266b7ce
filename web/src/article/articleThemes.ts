// The eight article themes: inline style declarations for every element the
// article uses, so that the styling survives copying into the public-account editor.

import type { CSSProperties } from "react";

export const articleFontStack = '-apple-system, BlinkMacSystemFont, "Segoe UI", "PingFang SC", "Microsoft YaHei", sans-serif';

export type ArticleElement =
  | "container"
  | "h1"
  | "h2"
  | "h3"
  | "p"
  | "blockquote"
  | "ul"
  | "ol"
  | "li"
  | "strong"
  | "inlineCode"
  | "codeBlock"
  | "a"
  | "table"
  | "th"
  | "td"
  | "hr"
  | "em"
  | "del"
  | "img";

export interface ArticleTheme {
  label: string;
  styles: Record<ArticleElement, CSSProperties>;
  /** When set, an h2 holds its text in an inline-block span with these declarations. */
  h2Span?: CSSProperties;
}

const minimal: ArticleTheme["styles"] = {
  container: {
    padding: "8px 4px",
    backgroundColor: "#ffffff",
    color: "#3a3a3a",
    fontFamily: articleFontStack,
    fontSize: "15px",
    lineHeight: 1.9,
    letterSpacing: "0.02em",
    wordWrap: "break-word",
  },
  h1: { fontSize: "22px", fontWeight: 700, color: "#1a1a1a", margin: "0 0 28px 0", lineHeight: 1.5, textAlign: "center", letterSpacing: "0.02em" },
  h2: { fontSize: "18px", fontWeight: 700, color: "#1a1a1a", margin: "36px 0 16px 0", paddingBottom: "8px", borderBottom: "1px solid #ebebeb", lineHeight: 1.5 },
  h3: { fontSize: "16px", fontWeight: 600, color: "#2c2c2c", margin: "26px 0 12px 0" },
  p: { fontSize: "15px", color: "#3a3a3a", lineHeight: 1.9 },
  blockquote: {
    margin: "22px 0",
    padding: "12px 16px",
    backgroundColor: "#fafafa",
    borderLeft: "2px solid #d4d4d4",
    color: "#666",
    fontSize: "14px",
    lineHeight: 1.8,
  },
  ul: { margin: "0 0 18px 0", paddingLeft: "20px", listStyleType: "disc" },
  ol: { margin: "0 0 18px 0", paddingLeft: "20px", listStyleType: "decimal" },
  li: { fontSize: "15px", marginBottom: "8px", color: "#3a3a3a", lineHeight: 1.8 },
  strong: { fontWeight: 700, color: "#1a1a1a" },
  inlineCode: { backgroundColor: "#f4f4f4", color: "#c0392b", padding: "2px 6px", borderRadius: "3px", fontSize: "13.5px" },
  codeBlock: {
    backgroundColor: "#2b2b2b",
    color: "#f5f5f5",
    padding: "16px",
    borderRadius: "6px",
    fontFamily: "monospace",
    fontSize: "13px",
    overflowX: "auto",
    margin: "22px 0",
    lineHeight: 1.6,
  },
  a: { color: "#1a1a1a", borderBottom: "1px solid #999", textDecoration: "none" },
  table: { width: "100%", borderCollapse: "collapse", margin: "20px 0", fontSize: "14px" },
  th: { border: "1px solid #e5e5e5", padding: "8px 12px", backgroundColor: "#f7f7f7", fontWeight: 700, color: "#1a1a1a", textAlign: "left" },
  td: { border: "1px solid #e5e5e5", padding: "8px 12px", color: "#3a3a3a" },
  hr: { border: "none", borderTop: "1px solid #e5e5e5", margin: "28px 0" },
  em: { fontStyle: "italic", color: "#555" },
  del: { textDecoration: "line-through", color: "#999" },
  img: { maxWidth: "100%", borderRadius: "6px", display: "block", margin: "18px auto" },
};

type StyleChanges = Partial<Record<ArticleElement, CSSProperties>>;

/** A theme: the declarations of "minimal", element by element changed as given. */
function themed(label: string, changes: StyleChanges, h2Span?: CSSProperties): ArticleTheme {
  const styles = Object.fromEntries(
    Object.entries(minimal).map(([element, declarations]) => [element, { ...declarations, ...changes[element as ArticleElement] }]),
  ) as ArticleTheme["styles"];
  return h2Span ? { label, styles, h2Span } : { label, styles };
}

const page = (backgroundColor: string, color: string, extra: CSSProperties = {}): CSSProperties => ({ backgroundColor, color, ...extra });

const SERIF_FONTS = '"Noto Serif SC", "Songti SC", STSong, serif';

export const articleThemes: Record<string, ArticleTheme> = {
  minimal: themed("留白极简", {}),
  serif: themed("衬线文艺", {
    container: page("#fdfcf9", "#3a352f", { fontFamily: SERIF_FONTS, fontSize: "16px", lineHeight: 1.95 }),
    h1: { color: "#2f2a24" },
    h2: { color: "#2f2a24", borderBottom: "none", paddingBottom: 0, paddingLeft: "12px", borderLeft: "3px solid #9a8c7a" },
    h3: { color: "#4a4238" },
    p: { fontSize: "16px", color: "#3a352f", lineHeight: 1.95 },
    blockquote: { backgroundColor: "#f6f3ec", borderLeft: "2px solid #9a8c7a", color: "#6b6256", fontStyle: "italic" },
    li: { fontSize: "16px", color: "#3a352f" },
    strong: { color: "#2f2a24" },
    inlineCode: { backgroundColor: "#f3efe6", color: "#8a5a3b" },
    a: { color: "#7a6a55", borderBottom: "1px dashed #9a8c7a" },
    th: { backgroundColor: "#f6f3ec", color: "#2f2a24", border: "1px solid #e8e1d4" },
    td: { color: "#3a352f", border: "1px solid #e8e1d4" },
    hr: { borderTop: "1px solid #e8e1d4" },
    em: { color: "#6b6256" },
  }),
  tech: themed("清隽科技", {
    container: page("#ffffff", "#2d3748", { lineHeight: 1.85 }),
    h1: { color: "#1a202c" },
    h2: { display: "inline-block", color: "#4f46e5", borderBottom: "2px solid #4f46e5", paddingBottom: "4px" },
    h3: { color: "#4f46e5" },
    p: { color: "#2d3748", lineHeight: 1.85 },
    blockquote: { backgroundColor: "#f5f5ff", borderLeft: "2px solid #4f46e5", color: "#4a5568" },
    li: { color: "#2d3748" },
    strong: { color: "#4f46e5" },
    inlineCode: { backgroundColor: "#eef2ff", color: "#4338ca" },
    codeBlock: { backgroundColor: "#1e1b4b", color: "#e0e7ff" },
    a: { color: "#4f46e5", borderBottom: "1px solid #a5b4fc" },
    th: { backgroundColor: "#eef2ff", color: "#312e81", border: "1px solid #e2e8f0" },
    td: { color: "#2d3748", border: "1px solid #e2e8f0" },
    hr: { borderTop: "1px solid #e2e8f0" },
    em: { color: "#4a5568" },
  }),
  warm: themed("暖杏温度", {
    container: page("#fffdf7", "#4a4035"),
    h1: { color: "#78350f" },
    h2: { textAlign: "center", color: "#b45309", borderBottom: "1px solid #f0d9a8", borderTop: "1px solid #f0d9a8", padding: "8px 0" },
    h3: { textAlign: "center", color: "#92400e" },
    p: { color: "#4a4035" },
    blockquote: {
      textAlign: "center",
      fontStyle: "italic",
      backgroundColor: "transparent",
      borderLeft: "none",
      borderTop: "1px solid #f0d9a8",
      borderBottom: "1px solid #f0d9a8",
      color: "#7c6a55",
    },
    li: { color: "#4a4035" },
    strong: { color: "#92400e" },
    inlineCode: { backgroundColor: "#fdf2dc", color: "#b45309" },
    a: { color: "#b45309", borderBottom: "1px solid #f0d9a8" },
    th: { backgroundColor: "#fdf2dc", color: "#78350f", border: "1px solid #f0d9a8" },
    td: { color: "#4a4035", border: "1px solid #f0d9a8" },
    hr: { borderTop: "1px solid #f0d9a8" },
    em: { color: "#7c6a55" },
  }),
  ink: themed("墨黑刊物", {
    container: page("#ffffff", "#1a1a1a", { fontSize: "15.5px", lineHeight: 1.85 }),
    h1: { fontSize: "26px", fontWeight: 800, color: "#111111" },
    h2: { display: "inline-block", color: "#ffffff", backgroundColor: "#111111", padding: "4px 12px", borderBottom: "none" },
    h3: { color: "#111111", paddingLeft: "10px", borderLeft: "4px solid #111111" },
    p: { fontSize: "15.5px", color: "#1a1a1a", lineHeight: 1.85 },
    blockquote: { backgroundColor: "#f5f5f5", borderLeft: "4px solid #111111", color: "#333333" },
    ul: { listStyleType: "square" },
    li: { fontSize: "15.5px", color: "#1a1a1a" },
    strong: { color: "#000000" },
    inlineCode: { backgroundColor: "#f0f0f0", color: "#111111" },
    codeBlock: { backgroundColor: "#111111" },
    a: { color: "#111111", borderBottom: "1px solid #111111" },
    th: { backgroundColor: "#111111", color: "#ffffff", border: "1px solid #111111" },
    td: { color: "#1a1a1a", border: "1px solid #d4d4d4" },
    hr: { borderTop: "2px solid #111111" },
    em: { color: "#333333" },
  }),
  azure: themed(
    "雅蓝金线",
    {
      container: page("#fffefb", "#2c3340"),
      h1: { color: "#1e3a5f" },
      h2: { textAlign: "center", margin: "38px 0 20px 0", lineHeight: 1.5, color: "#1e3a5f", borderBottom: "none", paddingBottom: 0 },
      h3: { color: "#1e3a5f" },
      p: { color: "#2c3340" },
      blockquote: { fontStyle: "italic", backgroundColor: "#f8f6f0", borderLeft: "2px solid #c8a96a", color: "#5a6270" },
      li: { color: "#2c3340" },
      strong: { color: "#1e3a5f" },
      inlineCode: { backgroundColor: "#f3f0e8", color: "#1e3a5f" },
      codeBlock: { backgroundColor: "#1e2a3a" },
      a: { color: "#1e3a5f", borderBottom: "1px solid #c8a96a" },
      th: { backgroundColor: "#1e3a5f", color: "#ffffff", border: "1px solid #d9cba8" },
      td: { color: "#2c3340", border: "1px solid #e8dfc8" },
      hr: { borderTop: "1px solid #c8a96a" },
      em: { color: "#5a6270" },
    },
    {
      display: "inline-block",
      fontSize: "18px",
      fontWeight: 700,
      color: "#1e3a5f",
      paddingBottom: "8px",
      borderBottom: "2px solid #c8a96a",
      letterSpacing: "0.04em",
    },
  ),
  sprout: themed("萌绿", {
    container: page("#f8fcfa", "#384b40", { lineHeight: 1.95 }),
    h1: { color: "#2f6b4a" },
    h2: { display: "inline-block", color: "#ffffff", backgroundColor: "#48b378", padding: "4px 16px", borderRadius: "999px", borderBottom: "none" },
    h3: { color: "#2f8a5a" },
    p: { color: "#384b40", lineHeight: 1.95 },
    blockquote: { backgroundColor: "#eaf6ef", borderLeft: "2px solid #48b378", borderRadius: "10px", color: "#4f6357" },
    ul: { listStyleType: "circle" },
    li: { color: "#384b40" },
    strong: { color: "#2f8a5a" },
    inlineCode: { backgroundColor: "#e3f4ea", color: "#2f8a5a" },
    codeBlock: { borderRadius: "10px", backgroundColor: "#23352b" },
    a: { color: "#2f8a5a", borderBottom: "1px solid #9fd8b7" },
    th: { backgroundColor: "#e3f4ea", color: "#2f6b4a", border: "1px solid #cfe9da" },
    td: { color: "#384b40", border: "1px solid #cfe9da" },
    hr: { borderTop: "1px dashed #9fd8b7" },
    em: { color: "#4f6357" },
    img: { borderRadius: "12px" },
  }),
  meadow: themed("草原绿", {
    container: page("#ffffff", "#2b3a22", { lineHeight: 1.88 }),
    h1: { color: "#1f2d17", paddingBottom: "8px", borderBottom: "2px solid #399003" },
    h2: { color: "#1f2d17", paddingLeft: "10px", borderLeft: "5px solid #399003", borderBottom: "1px solid #dcebd0" },
    h3: { display: "inline-block", color: "#2b3a22", paddingBottom: "2px", borderBottom: "2px solid #7cb342" },
    p: { color: "#2b3a22", lineHeight: 1.88 },
    blockquote: { backgroundColor: "#f3f9ee", borderLeft: "2px solid #7cb342", color: "#4d5e43" },
    ul: { listStyleType: "square" },
    li: { color: "#2b3a22" },
    strong: { color: "#2d6e02" },
    inlineCode: { backgroundColor: "#eef6e6", color: "#2d6e02" },
    a: { color: "#399003", borderBottom: "1px solid #7cb342" },
    th: { backgroundColor: "#eef6e6", color: "#1f2d17", border: "1px solid #dcebd0" },
    td: { color: "#2b3a22", border: "1px solid #dcebd0" },
    hr: { borderTop: "1px solid #dcebd0" },
    em: { color: "#4d5e43" },
  }),
};

export const DEFAULT_THEME = "minimal";

/** The theme of a key, "minimal" when the key names none. */
export function themeOf(key: string): ArticleTheme {
  return articleThemes[key] ?? (articleThemes[DEFAULT_THEME] as ArticleTheme);
}

/** The theme selector's options, in the themes' order. */
export const themeOptions = Object.entries(articleThemes).map(([value, theme]) => ({ value, label: theme.label }));
