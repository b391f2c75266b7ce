// The terminal socket's small protocol: what the page sends, and the texts it
// writes into the terminal for the server's error, for input it refused to send
// and for the end of the session.

export const resizeFrame = (cols: number, rows: number) => JSON.stringify({ type: "resize", cols, rows });
export const inputFrame = (data: string) => JSON.stringify({ type: "input", data });
/** Asks the server to stop sending output (true) or to go on (false). */
export const flowFrame = (pause: boolean) => JSON.stringify({ type: pause ? "pause" : "resume" });

const RED = "\x1b[31m";
const YELLOW = "\x1b[33m";
const BRIGHT_BLACK = "\x1b[90m";
const RESET = "\x1b[0m";

export const startFailedText = (message: string) => `\r\n${RED}[终端启动失败] ${message}${RESET}\r\n`;
export const inputRefusedText = (limitMiB: number) => `\r\n${YELLOW}[输入未发送：待发送的输入超过 ${limitMiB} MiB 上限]${RESET}\r\n`;
export const SESSION_ENDED_TEXT = `\r\n${BRIGHT_BLACK}[会话已结束]${RESET}\r\n`;

/** The server's start failure message in a text frame; null for any other text. */
export function startFailureOf(text: string): string | null {
  try {
    const frame: unknown = JSON.parse(text);
    if (typeof frame !== "object" || frame === null) return null;
    const { type, message } = frame as { type?: unknown; message?: unknown };
    return type === "error" ? String(message ?? "") : null;
  } catch {
    return null;
  }
}
