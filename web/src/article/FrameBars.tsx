// The top bars of the two preview frames: a browser's, and an iPhone's status and
// navigation bars; and the iPhone's home bar.

import { BatteryMedium, ChevronLeft, Wifi } from "lucide-react";

export const ARTICLE_SITE_HOST = "mp.weixin.qq.com";

export function BrowserBar() {
  return (
    <div className="flex h-9 items-center gap-3 border-b border-[#ececec] bg-[#f6f6f6] px-3">
      <div className="flex gap-1.5" aria-hidden>
        {["#ff5f56", "#ffbd2e", "#27c93f"].map((color) => (
          <span key={color} className="h-3 w-3 rounded-full" style={{ backgroundColor: color }} />
        ))}
      </div>
      <div className="mx-auto flex h-6 max-w-[360px] flex-1 items-center justify-center truncate rounded-md bg-white px-3 text-[11.5px] text-[#777]">
        {ARTICLE_SITE_HOST}
      </div>
    </div>
  );
}

function SignalBars() {
  return (
    <span aria-hidden className="flex items-end gap-[2px]">
      {[4, 6, 8, 10].map((height) => (
        <span key={height} className="w-[3px] rounded-[1px] bg-black" style={{ height }} />
      ))}
    </span>
  );
}

export function PhoneBars({ title }: { title: string }) {
  return (
    <div className="bg-[#ededed] text-black">
      <div className="relative flex h-[50px] items-center justify-between px-7 text-[14px] font-semibold">
        <span>9:41</span>
        <span aria-hidden className="absolute left-1/2 top-2.5 h-7 w-[92px] -translate-x-1/2 rounded-full bg-black" />
        <span className="flex items-center gap-1.5">
          <SignalBars />
          <Wifi aria-hidden className="h-3.5 w-3.5" />
          <BatteryMedium aria-label="电量 70%" className="h-4 w-5" />
        </span>
      </div>
      <div className="flex h-11 items-center gap-2 px-3">
        <ChevronLeft aria-hidden className="h-5 w-5 shrink-0" />
        <span data-article-title="" className="min-w-0 flex-1 truncate text-center text-[15px] font-medium">
          {title}
        </span>
        <span aria-hidden className="shrink-0 tracking-widest">
          •••
        </span>
      </div>
    </div>
  );
}

export function HomeBar() {
  return <span aria-hidden className="pointer-events-none absolute bottom-1.5 left-1/2 h-1 w-32 -translate-x-1/2 rounded-full bg-black" />;
}
