// Copy, download and "open in a new window": shared by the inline toolbar and the editor header.

import { Check, Copy, Download, ExternalLink } from "lucide-react";
import { IconButton } from "./ViewParts";

export interface ExportButtonsProps {
  rendered: boolean;
  busy: "" | "copy" | "png";
  copied: boolean;
  downloaded: boolean;
  canOpen: boolean;
  copy: () => void;
  download: () => void;
  open: () => void;
}

export function ExportButtons({ rendered, busy, copied, downloaded, canOpen, copy, download, open }: ExportButtonsProps) {
  const idle = rendered && busy === "";
  return (
    <>
      <IconButton icon={copied ? Check : Copy} title={copied ? "已复制" : "复制为 PNG 图片"} label={copied ? "已复制" : "复制"} disabled={!idle} onClick={copy} />
      <IconButton
        icon={downloaded ? Check : Download}
        title={downloaded ? "已下载" : busy === "png" ? "下载中" : "下载 PNG"}
        label={downloaded ? "已下载" : "下载 PNG"}
        disabled={!idle}
        onClick={download}
      />
      <IconButton icon={ExternalLink} title="在新窗口打开" disabled={!canOpen} onClick={open} />
    </>
  );
}
