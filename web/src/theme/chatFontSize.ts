/** Sets the chat text size in CSS pixels; anything but a positive finite number is ignored. */
export function applyChatFontSize(pixels: number): void {
  if (Number.isFinite(pixels) && pixels > 0) {
    document.documentElement.style.setProperty("--chat-font-size", `${pixels}px`);
  }
}
