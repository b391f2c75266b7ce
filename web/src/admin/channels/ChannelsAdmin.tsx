import { Plus } from "lucide-react";
import { useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { AdminListToolbar } from "../AdminListToolbar";
import { AdminPageHeader } from "../AdminPageHeader";
import { errorText } from "../errorText";
import { GreenNotice } from "../GreenNotice";
import { PageList } from "../PageList";
import { useNotice } from "../useNotice";
import { useServerList } from "../useServerList";
import { columnsOfAtLeast, WindowedCards } from "../WindowedCards";
import { AddChannelDialog } from "./AddChannelDialog";
import { ChannelCard } from "./ChannelCard";
import { CHANNEL_FILTERS, filterChannels, readChannels, typeLabel, type Channel, type ChannelFilter, type ChannelType } from "./channelModel";

const CHANNEL_COLUMNS = columnsOfAtLeast(320);

function NoRows({ text }: { text: string }) {
  return <div className="py-12 text-center text-[13px] text-ink-4">{text}</div>;
}

/** "Channels": the accounts of chat platforms whose conversations come into the workbench. */
export default function ChannelsAdmin() {
  const { items: channels, error, reload: load } = useServerList(() => apiClient.channels.list(), readChannels);
  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState<ChannelFilter>("all");
  const [adding, setAdding] = useState<{ type: ChannelType | null } | null>(null);
  const [notice, showNotice] = useNotice(1_500);

  const toggle = async (channel: Channel) => {
    try {
      await apiClient.channels.toggle(channel.id);
      await load();
    } catch (failure) {
      window.alert(`操作失败：${errorText(failure)}`);
    }
  };
  const remove = async (channel: Channel) => {
    if (!window.confirm(`确认删除账号「${channel.name}」？已绑定的会话不会删除。`)) return;
    try {
      await apiClient.channels.delete(channel.id);
      await load();
      showNotice({ text: "已删除", tone: "success" });
    } catch (failure) {
      window.alert(`删除失败：${errorText(failure)}`);
    }
  };

  const shown = filterChannels(channels ?? [], search, filter);
  const enabled = channels?.filter((channel) => channel.enabled).length ?? 0;
  return (
    <div>
      <AdminPageHeader
        title="Channels"
        description="接入外部消息渠道，来自渠道的对话将自动出现在首页"
        actions={
          <Button variant="primary" onClick={() => setAdding({ type: filter === "all" ? null : filter })}>
            <Plus aria-hidden size={14} /> {filter === "all" ? "添加账号" : `添加${typeLabel(filter)}账号`}
          </Button>
        }
      />
      <div className="flex flex-col gap-4 px-7 py-5">
        <AdminListToolbar
          search={{ "aria-label": "搜索渠道", placeholder: "Search channels…", value: search, onChange: setSearch }}
          filter={{ "aria-label": "渠道类型", value: filter, options: CHANNEL_FILTERS, onChange: setFilter }}
          count={channels && `${shown.length} channels · ${enabled} enabled`}
          countAttribute="data-channel-count"
        />
        <PageList list={channels} error={error} empty={<NoRows text="暂无接入的账号" />}>
          {() =>
            shown.length === 0 ? (
              <NoRows text="无匹配渠道账号" />
            ) : (
              <WindowedCards
                items={shown}
                keyOf={(channel) => channel.id}
                columnsFor={CHANNEL_COLUMNS}
                rowEstimate={165}
                renderCard={(channel, place) => <ChannelCard channel={channel} place={place} onToggle={() => void toggle(channel)} onDelete={() => void remove(channel)} />}
              />
            )
          }
        </PageList>
      </div>
      {adding && (
        <AddChannelDialog
          initialType={adding.type}
          onClose={() => setAdding(null)}
          onAdded={(text) => {
            setAdding(null);
            showNotice({ text, tone: "success" });
            void load();
          }}
        />
      )}
      <GreenNotice notice={notice} />
    </div>
  );
}
