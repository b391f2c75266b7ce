import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { applyUiScale } from "../../shell/uiScale";
import { applyChatFontSize } from "../../theme/chatFontSize";
import { AdminPageHeader } from "../AdminPageHeader";
import { ErrorBanner } from "../ErrorBanner";
import { errorMessage } from "../errorText";
import { Loader } from "../Loader";
import { NoticeBox } from "../NoticeBox";
import { useNotice } from "../useNotice";
import { SettingRow } from "./SettingRow";
import { groupSettings, readSettings, type Setting } from "./settingModel";
import { ThemeCard } from "./ThemeCard";

const NOTICE_MS = 2500;

/** Applies a saved value that changes the page at once. */
function applySaved(key: string, value: string): void {
  if (key === "CHAT_FONT_SIZE") applyChatFontSize(Number(value));
  if (key === "UI_SCALE") void applyUiScale(Number(value)).catch(() => undefined);
}

/** "系统参数": the server's settings by group, and the colour theme. */
export default function SystemSettings() {
  const [settings, setSettings] = useState<Setting[] | null>(null);
  const [error, setError] = useState("");
  const [notice, showNotice] = useNotice(NOTICE_MS);

  useEffect(() => {
    let shown = true;
    apiClient.settings.list().then(
      (items) => shown && setSettings(readSettings(items)),
      (failure) => shown && setError(errorMessage(failure)),
    );
    return () => {
      shown = false;
    };
  }, []);

  const save = async (key: string, value: string) => {
    try {
      await apiClient.settings.save(key, value);
      applySaved(key, value);
      showNotice({ text: `✓ ${key} 已保存`, tone: "success" });
    } catch (failure) {
      showNotice({ text: `✗ ${key}: ${errorMessage(failure)}`, tone: "failure" });
    }
  };

  return (
    <div>
      <AdminPageHeader title="系统参数" description="配置 Agent 行为与第三方集成参数" />
      <div className="flex max-w-3xl flex-col gap-4 px-7 py-5">
        {error && <ErrorBanner message={`加载失败：${error}`} />}
        <ThemeCard />
        {!settings && !error && <Loader label="加载系统参数" />}
        {settings &&
          groupSettings(settings).map((group) => (
            <section key={group.heading} className="rounded-lg border border-border bg-bg-elev">
              <h2 className="border-b border-border-hairline px-4 py-2 text-[11px] font-semibold uppercase tracking-wide text-ink-3 [font-variant:small-caps]">
                {group.heading}
              </h2>
              <div className="divide-y divide-border-hairline">
                {group.settings.map((setting) => (
                  <SettingRow key={setting.key} setting={setting} save={save} />
                ))}
              </div>
            </section>
          ))}
      </div>
      <NoticeBox notice={notice} />
    </div>
  );
}
