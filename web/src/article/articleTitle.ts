// The article's title: its first level-one heading.

export const DEFAULT_ARTICLE_TITLE = "微信公众号文章";

const FIRST_H1 = /(?:^|\n)#[ \t]+([^\n]*)/;

export function articleTitle(text: string): string {
  const title = FIRST_H1.exec(text)?.[1]?.trim() ?? "";
  return title !== "" ? title : DEFAULT_ARTICLE_TITLE;
}
