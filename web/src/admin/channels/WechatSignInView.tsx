import { Check } from "lucide-react";
import { cn } from "../../shared/cn";
import { QrCode } from "./QrCode";
import { canRetry, statusLine, type SignIn } from "./signIn";

/** The status line (a retry in the end states) and the panel with the code or the progress. */
export function WechatSignInView({ signIn, onRetry }: { signIn: SignIn; onRetry: () => void }) {
  const retry = canRetry(signIn);
  return (
    <div className="flex flex-col gap-3">
      <button
        type="button"
        data-sign-in-state={signIn.state}
        disabled={!retry}
        onClick={onRetry}
        className={cn("w-full rounded-md bg-bg-sunk px-3 py-2 text-[13px]", signIn.state === "error" ? "text-red-600" : "text-ink-2", retry && "hover:bg-bg-hover")}
      >
        {statusLine(signIn)}
        {retry && <span className="ml-2 underline">点击重试</span>}
      </button>
      <div className="flex h-[285px] flex-col items-center justify-center gap-3 text-[13px] text-ink-3">
        {signIn.state === "loading" ? (
          <>
            <span aria-hidden className="h-6 w-6 animate-spin rounded-full border-2 border-border border-t-accent" />
            安全连接中，正在生成二维码...
          </>
        ) : signIn.state === "scaned" ? (
          <>
            <Check aria-hidden size={48} className="text-green-600" />
            <span className="text-[15px] font-medium text-ink">扫码成功</span>
            请在手机微信上点击确认登录
          </>
        ) : signIn.qrText ? (
          <>
            请使用手机微信扫描二维码
            <QrCode key={signIn.qrText} text={signIn.qrText} />
            <span className="text-[11px] text-ink-4">二维码 5 分钟内有效</span>
          </>
        ) : (
          "准备中..."
        )}
      </div>
    </div>
  );
}
