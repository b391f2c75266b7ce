// How much of the article header's content fits: the title and the button labels.

const HEADER_PADDING = 32;
const WINDOW_BUTTONS = 96;
const TITLE_MIN_WIDTH = 510;
const LABELS_MIN_WIDTH = 450;

export interface HeaderLayout {
  showTitle: boolean;
  showLabels: boolean;
}

export function usableHeaderWidth(headerWidth: number, windowsLayout: boolean): number {
  return headerWidth - HEADER_PADDING - (windowsLayout ? WINDOW_BUTTONS : 0);
}

export function headerLayout(usableWidth: number): HeaderLayout {
  return { showTitle: usableWidth >= TITLE_MIN_WIDTH, showLabels: usableWidth >= LABELS_MIN_WIDTH };
}
