// The column widths of the main window, from the layout width and the frame's state.

import type { View } from "../stores/pageAddress";

export const SIDEBAR_RESIZER_WIDTH = 4;
export const ARTICLE_COLUMN_WIDTH = 480;

export interface LayoutInput {
  layoutWidth: number;
  sidebarWidth: number;
  sidebarHidden: boolean;
  /** The view under the administration layer (the view itself when that is closed). */
  underlyingView: View;
  filePanelOpen: boolean;
  filePanelWidth: number;
}

export interface Columns {
  /** Room the sidebar takes in the layout. */
  sidebar: number;
  resizer: number;
  content: number;
  main: number;
  right: number;
  /** Right offset of the window buttons. */
  controlsOffset: number;
}

/** The right panel's width for a file panel of `panelWidth` within `content`. */
export const filePanelColumn = (content: number, panelWidth: number) => Math.min(content, panelWidth + 4);

export function computeColumns(input: LayoutInput): Columns {
  const sidebar = input.sidebarHidden ? 0 : input.sidebarWidth;
  const resizer = input.sidebarHidden ? 0 : SIDEBAR_RESIZER_WIDTH;
  const content = Math.max(0, input.layoutWidth - sidebar - resizer);
  const article = input.underlyingView === "wechat";
  const right = article
    ? Math.max(0, content - ARTICLE_COLUMN_WIDTH)
    : input.filePanelOpen
      ? filePanelColumn(content, input.filePanelWidth)
      : 0;
  const main = article ? ARTICLE_COLUMN_WIDTH : Math.max(0, content - right);
  return { sidebar, resizer, content, main, right, controlsOffset: article ? 0 : right };
}
