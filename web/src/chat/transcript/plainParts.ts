import type { DisplayPart } from "../model/displayParts";

export const UNSUPPORTED_TEXT = "[此消息包含暂不支持的内容，已降级为纯文本显示]";

/** A message as plain text, for when its parts cannot be rendered. */
export function plainTextOf(parts: readonly DisplayPart[]): string {
  const pieces = parts
    .map((part) => {
      if (part.type === "text") return part.text;
      if (part.type === "image") return `[图片: ${part.filename || "image"}]`;
      return `[工具调用: ${part.toolName || "unknown"}]`;
    })
    .filter((piece) => piece !== "");
  return pieces.length > 0 ? pieces.join("\n\n") : UNSUPPORTED_TEXT;
}
