// The marks of the messaging platforms, drawn wherever a channel is shown.

const MARKS: Readonly<Record<string, { color: string; letter: string }>> = {
  wechat: { color: "#07c160", letter: "微" },
  dingtalk: { color: "#1677ff", letter: "钉" },
  feishu: { color: "#3370ff", letter: "飞" },
  wecom: { color: "#2b7bf6", letter: "企" },
  enterprise_wechat: { color: "#2b7bf6", letter: "企" },
};

export const hasChannelMark = (type: string) => type in MARKS;

/** The platform's mark at `size` pixels; a type without one gets WeChat's. */
export function ChannelMark({ type, size = 14 }: { type: string; size?: number }) {
  const mark = MARKS[type] ?? MARKS.wechat!;
  return (
    <svg width={size} height={size} viewBox="0 0 14 14" aria-hidden className="shrink-0" data-channel-icon={type}>
      <rect width="14" height="14" rx="3.5" fill={mark.color} />
      <text x="7" y="10.2" textAnchor="middle" fontSize="8.5" fontWeight="700" fill="#fff">
        {mark.letter}
      </text>
    </svg>
  );
}
