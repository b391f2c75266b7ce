import { useState, type KeyboardEvent } from "react";
import { uiScaleOptions } from "../../shell/uiScale";
import { cn } from "../../shared/cn";
import { Select } from "../../shared/Select";
import { Switch } from "../../shared/Switch";
import { controlFor, isOn, type Setting } from "./settingModel";

export interface SettingRowProps {
  setting: Setting;
  /** Sends the value; resolves once the save has ended, whatever its outcome. */
  save: (key: string, value: string) => Promise<void>;
}

const SCALE_OPTIONS = uiScaleOptions.map((percent) => ({ value: String(percent), label: `${percent}%` }));

const endEditingOnEnter = (event: KeyboardEvent<HTMLInputElement>) => {
  if (event.key === "Enter") event.currentTarget.blur();
};

/** One setting: its key, description and control; the control is disabled while it saves. */
export function SettingRow({ setting, save }: SettingRowProps) {
  const [text, setText] = useState(setting.value);
  const [saving, setSaving] = useState(false);
  const control = controlFor(setting);

  const send = async (value: string) => {
    setSaving(true);
    await save(setting.key, value);
    setSaving(false);
  };
  const choose = (value: string) => {
    setText(value);
    void send(value);
  };

  const isScale = control === "scale";
  return (
    <div data-setting={setting.key} className="flex items-center gap-4 px-4 py-3">
      <div className="min-w-0 flex-1">
        <div className="font-mono text-[13px] text-ink">{isScale ? "界面缩放" : setting.key}</div>
        {(isScale || setting.description) && (
          <div className="mt-0.5 text-[12px] text-ink-3">
            {isScale ? "放大整个界面，包括侧边栏、设置、按钮和聊天区域" : setting.description}
          </div>
        )}
      </div>
      <div className={cn("shrink-0", saving && "opacity-60")}>
        {control === "scale" && (
          <Select aria-label="界面缩放" value={text} options={SCALE_OPTIONS} onValueChange={choose} disabled={saving} className="w-[180px]" />
        )}
        {control === "switch" && (
          <Switch aria-label={setting.key} checked={isOn(text)} disabled={saving} onCheckedChange={(on) => choose(on ? "true" : "false")} />
        )}
        {(control === "number" || control === "password" || control === "text") && (
          <input
            aria-label={setting.key}
            type={control}
            step={setting.type === "float" ? "any" : undefined}
            value={text}
            placeholder={setting.default || "留空使用默认值"}
            disabled={saving}
            autoComplete="off"
            onChange={(event) => setText(event.target.value)}
            onKeyDown={endEditingOnEnter}
            onBlur={() => text !== setting.value && void send(text)}
            className="h-8 w-[180px] rounded-md border border-border bg-bg-elev px-2 text-[13px] text-ink outline-none focus:border-accent"
          />
        )}
      </div>
    </div>
  );
}
