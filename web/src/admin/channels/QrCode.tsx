import qrcode from "qrcode-generator";
import { useMemo, useState } from "react";

/** The sign-in text drawn as a QR code in the page; the text never leaves it. */
export function QrCode({ text }: { text: string }) {
  const [loaded, setLoaded] = useState(false);
  const source = useMemo(() => {
    const code = qrcode(0, "M");
    code.addData(text);
    code.make();
    return code.createDataURL(4, 2);
  }, [text]);
  return (
    <div className="relative flex h-[176px] w-[176px] items-center justify-center rounded-lg bg-white">
      {!loaded && (
        <span role="status" className="absolute inset-0 flex items-center justify-center gap-1.5 text-[12px] text-ink-4">
          <span aria-hidden className="h-3.5 w-3.5 animate-spin rounded-full border-2 border-border border-t-accent" />
          获取图片中...
        </span>
      )}
      <img key={source} src={source} alt="登录二维码" data-qr-text={text} width={160} height={160} onLoad={() => setLoaded(true)} className={loaded ? "" : "invisible"} style={{ imageRendering: "pixelated" }} />
    </div>
  );
}
