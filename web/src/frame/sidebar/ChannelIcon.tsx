// Small marks of the messaging platforms; other types show their first letter.

import { ChannelMark, hasChannelMark } from "../../shared/ChannelMark";

/** The icon of a channel type; nothing when the type is unknown (channels not loaded). */
export function ChannelIcon({ type }: { type: string | undefined }) {
  if (type === undefined) return null;
  if (hasChannelMark(type)) return <ChannelMark type={type} />;
  return (
    <span
      data-channel-icon={type}
      className="flex h-[14px] w-[14px] shrink-0 items-center justify-center rounded-xs bg-ink-4 text-[9px] font-bold leading-none text-bg-elev"
    >
      {[...type][0]?.toUpperCase() ?? "?"}
    </span>
  );
}
