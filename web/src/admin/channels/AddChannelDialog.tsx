import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { ChannelMark } from "../../shared/ChannelMark";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import { errorMessage } from "../errorText";
import { FieldLabel, INPUT } from "../fieldStyles";
import { CHANNEL_TYPES, defaultName, typeLabel, type ChannelType } from "./channelModel";
import { FORMS } from "./channelForms";
import { useWechatSignIn } from "./useWechatSignIn";
import { WechatSignInView } from "./WechatSignInView";

export interface AddChannelDialogProps {
  /** The type to start on; null starts on the chooser. */
  initialType: ChannelType | null;
  onClose: () => void;
  onAdded: (notice: string) => void;
}

/** Adding an account: the chooser, an app's credentials, or the WeChat QR sign-in. */
export function AddChannelDialog({ initialType, onClose, onAdded }: AddChannelDialogProps) {
  const [type, setType] = useState<ChannelType | null>(initialType);
  const [name, setName] = useState("");
  const [fields, setFields] = useState<Record<string, string>>({});
  const [error, setError] = useState("");
  const [saving, setSaving] = useState(false);
  const { signIn, start, reset } = useWechatSignIn(onAdded);

  useEffect(() => {
    setName("");
    setFields({});
    setError("");
    reset();
    if (type === "wechat") start();
  }, [type, start, reset]);

  const spec = type ? FORMS[type] : undefined;
  const save = async (event: React.FormEvent) => {
    event.preventDefault();
    if (!type) return;
    setSaving(true);
    setError("");
    try {
      await apiClient.channels.create({ name: name.trim() || defaultName(type), type, config: fields, enabled: true });
      onAdded(`${typeLabel(type)}账号已添加`);
    } catch (failure) {
      setError(errorMessage(failure));
      setSaving(false);
    }
  };

  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-add-channel={type ?? "chooser"} onPointerDownOutside={(event) => event.preventDefault()} className="max-w-[420px]">
        <DialogHeader
          title={
            <span className="flex items-center gap-2">
              {type && <ChannelMark type={type} size={20} />}
              {type ? `添加${typeLabel(type)}渠道` : "选择添加渠道"}
            </span>
          }
          description={type ? `配置并连接您的${typeLabel(type)}账号` : "请选择您要配置并添加的第三方消息渠道类型"}
        />
        {type === null && (
          <div className="grid grid-cols-2 gap-3 p-5">
            {CHANNEL_TYPES.map((choice) => (
              <button key={choice} type="button" onClick={() => setType(choice)} className="ui-interactive flex flex-col items-center gap-2 rounded-lg border border-border p-4 text-[13px] text-ink hover:border-accent">
                <ChannelMark type={choice} size={32} />
                {typeLabel(choice)}
              </button>
            ))}
          </div>
        )}
        {type === "wechat" && (
          <div className="p-5">
            <WechatSignInView signIn={signIn} onRetry={start} />
          </div>
        )}
        {spec && type && (
          <form onSubmit={(event) => void save(event)}>
            <div className="flex flex-col gap-3 px-5 py-4">
              <label>
                <FieldLabel>名称</FieldLabel>
                <input value={name} onChange={(event) => setName(event.target.value)} placeholder={spec.namePlaceholder} className={INPUT} />
              </label>
              {spec.rows.map((row) => (
                <div key={row.map((field) => field.key).join()} className="flex gap-2">
                  {row.map((field) => (
                    <label key={field.key} className="min-w-0 flex-1">
                      <FieldLabel>{field.label}</FieldLabel>
                      <input
                        type={field.secret ? "password" : "text"}
                        required={field.required}
                        autoComplete="off"
                        value={fields[field.key] ?? ""}
                        onChange={(event) => setFields({ ...fields, [field.key]: event.target.value })}
                        placeholder={field.placeholder}
                        className={`${INPUT} font-mono`}
                      />
                    </label>
                  ))}
                </div>
              ))}
              {error && (
                <div role="alert" className="rounded-md border border-red-300 bg-red-50 px-3 py-2 text-[12px] text-red-700">
                  {error}
                </div>
              )}
            </div>
            <DialogFooter>
              <Button onClick={onClose}>取消</Button>
              <Button type="submit" variant="primary" disabled={saving}>
                {saving ? "正在保存..." : "保存"}
              </Button>
            </DialogFooter>
          </form>
        )}
      </DialogContent>
    </Dialog>
  );
}
