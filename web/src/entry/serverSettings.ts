// The two server settings the page applies at start-up.
import { startupCalls } from "../api/startup";
import { applyChatFontSize } from "../theme/chatFontSize";
import { applyUiScale } from "../shell/uiScale";

export interface StartupSettings {
  chatFontSize?: number;
  uiScale?: number;
}

function settingValues(body: unknown): Map<unknown, unknown> {
  const items = (body as { items?: unknown } | null)?.items;
  if (!Array.isArray(items)) return new Map();
  return new Map(items.map((item: { key?: unknown; value?: unknown } | null) => [item?.key, item?.value]));
}

function numericValue(value: unknown): number | undefined {
  if (value === undefined || value === null || value === "") return undefined;
  return Number(value);
}

/** CHAT_FONT_SIZE and UI_SCALE from the answer of GET /api/settings, as numbers when set. */
export function readStartupSettings(body: unknown): StartupSettings {
  const values = settingValues(body);
  return {
    chatFontSize: numericValue(values.get("CHAT_FONT_SIZE")),
    uiScale: numericValue(values.get("UI_SCALE")),
  };
}

/** Fetches and applies the chat font size and interface scale; any failure keeps the defaults. */
export async function applyServerSettings(): Promise<void> {
  try {
    const { chatFontSize, uiScale } = readStartupSettings(await startupCalls.getSettings());
    if (chatFontSize !== undefined) applyChatFontSize(chatFontSize);
    if (uiScale !== undefined) await applyUiScale(uiScale);
  } catch {
    // Defaults stay: 14 px chat text, 100 % scale.
  }
}
