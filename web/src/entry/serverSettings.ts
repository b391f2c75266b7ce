// The server settings the page applies at start-up.
import { startupCalls } from "../api/startup";
import { applyChatFontSize } from "../theme/chatFontSize";
import { applyUiScale } from "../shell/uiScale";
import { setVisualizationScriptOrigins } from "../viewers/visualization/documentPolicy";

export interface StartupSettings {
  chatFontSize?: number;
  uiScale?: number;
  visualizationScriptOrigins?: string;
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

/** CHAT_FONT_SIZE and UI_SCALE (as numbers when set) and VISUALIZATION_SCRIPT_ORIGINS from the answer of GET /api/settings. */
export function readStartupSettings(body: unknown): StartupSettings {
  const values = settingValues(body);
  const origins = values.get("VISUALIZATION_SCRIPT_ORIGINS");
  return {
    chatFontSize: numericValue(values.get("CHAT_FONT_SIZE")),
    uiScale: numericValue(values.get("UI_SCALE")),
    visualizationScriptOrigins: typeof origins === "string" && origins.trim() !== "" ? origins : undefined,
  };
}

/** Fetches and applies the chat font size and interface scale; any failure keeps the defaults. */
export async function applyServerSettings(): Promise<void> {
  try {
    const { chatFontSize, uiScale, visualizationScriptOrigins } = readStartupSettings(await startupCalls.getSettings());
    setVisualizationScriptOrigins(visualizationScriptOrigins);
    if (chatFontSize !== undefined) applyChatFontSize(chatFontSize);
    if (uiScale !== undefined) await applyUiScale(uiScale);
  } catch {
    // Defaults stay: 14 px chat text, 100 % scale.
  }
}
