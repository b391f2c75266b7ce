// Small marks of the messaging platforms; other types show their first letter.

const MARKS: Record<string, { color: string; letter: string }> = {
  wechat: { color: "#07c160", letter: "微" },
  dingtalk: { color: "#1677ff", letter: "钉" },
  feishu: { color: "#3370ff", letter: "飞" },
  wecom: { color: "#2b7bf6", letter: "企" },
  enterprise_wechat: { color: "#2b7bf6", letter: "企" },
};

/** The icon of a channel type; nothing when the type is unknown (channels not loaded). */
export function ChannelIcon({ type }: { type: string | undefined }) {
  if (type === undefined) return null;
  const mark = MARKS[type];
  if (mark) {
    return (
      <svg width="14" height="14" viewBox="0 0 14 14" aria-hidden className="shrink-0" data-channel-icon={type}>
        <rect width="14" height="14" rx="3.5" fill={mark.color} />
        <text x="7" y="10.2" textAnchor="middle" fontSize="8.5" fontWeight="700" fill="#fff">
          {mark.letter}
        </text>
      </svg>
    );
  }
  return (
    <span
      data-channel-icon={type}
      className="flex h-[14px] w-[14px] shrink-0 items-center justify-center rounded-xs bg-ink-4 text-[9px] font-bold leading-none text-bg-elev"
    >
      {[...type][0]?.toUpperCase() ?? "?"}
    </span>
  );
}
