import { PanelLeftClose, PanelLeftOpen, Plus, Search, Settings } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { isMacShell } from "../../shell/platform";
import { ListStates, LoadingLine } from "../../shared/ListStates";
import { useAppStore } from "../../stores/appStore";
import { isArticleThread } from "../../stores/articleEntry";
import { threadStore, useThreadStore } from "../../stores/threadStore";
import { ModeSwitch } from "./ModeSwitch";
import { ProjectList } from "./ProjectList";
import { QuickSwitcher } from "./QuickSwitcher";
import { openAdministration, startNewArticle, startNewConversation, type SidebarMode } from "./sidebarActions";
import { SidebarLogo } from "./SidebarLogo";
import { ThreadList } from "./ThreadList";
import { useChannelTypes } from "./useChannels";
import { useSidebarShortcuts } from "./useSidebarShortcuts";

export interface SidebarProps {
  /** The hidden sidebar is shown floating over the content. */
  peeking: boolean;
  /** Hides the sidebar, or shows it for good while peeking. */
  onToggle: () => void;
}

function useMode(): SidebarMode {
  const view = useAppStore((s) => s.view);
  const returnView = useAppStore((s) => s.returnView);
  const shown = view === "admin" ? returnView : view;
  return shown === "admin" ? "chat" : shown;
}

const NOTE = "flex-1 px-4 py-6 text-center text-[12.5px] text-ink-4";

/** The left column: modes, new conversations or articles, the lists, the quick switcher. */
export function Sidebar({ peeking, onToggle }: SidebarProps) {
  const mode = useMode();
  const threads = useThreadStore((s) => s.threads);
  const threadsLoaded = useThreadStore((s) => s.threadsLoaded);
  const [switcherOpen, setSwitcherOpen] = useState(false);
  const channelTypes = useChannelTypes();
  const articleMode = mode === "wechat";
  const modeThreads = useMemo(() => threads.filter((t) => isArticleThread(t) === articleMode), [threads, articleMode]);

  useEffect(() => threadStore.startChannelPolling(), []);

  useSidebarShortcuts({
    newConversation: startNewConversation,
    quickSwitcher: () => setSwitcherOpen(true),
  });

  return (
    <div className="flex h-full w-full min-w-0 flex-col border-r-[0.5px] border-border bg-bg-sunk-solid">
      {isMacShell() && <div className="h-7 shrink-0" data-korvel-drag-region />}
      <div className="flex h-12 shrink-0 items-center justify-between pl-3 pr-2">
        <SidebarLogo />
        <button
          type="button"
          data-sidebar-toggle=""
          title={peeking ? "固定侧栏" : "隐藏侧栏"}
          aria-label={peeking ? "固定侧栏" : "隐藏侧栏"}
          onClick={onToggle}
          className="ui-interactive flex h-7 w-7 items-center justify-center rounded-sm text-ink-3 hover:bg-bg-hover hover:text-ink"
        >
          {peeking ? <PanelLeftOpen aria-hidden size={15} /> : <PanelLeftClose aria-hidden size={15} />}
        </button>
      </div>

      <ModeSwitch mode={mode} />

      {mode !== "work" && (
        <div className="flex items-center gap-1 px-3 pb-1 pt-2">
          <button
            type="button"
            onClick={articleMode ? startNewArticle : startNewConversation}
            className="sidebar-primary-action flex h-8 flex-1 items-center gap-2 rounded-md px-2.5 text-[13px] text-ink-2 hover:bg-bg-hover"
          >
            <Plus aria-hidden size={14} />
            {articleMode ? "新建推文" : "新建对话"}
          </button>
          <button
            type="button"
            title="搜索对话 (⌘U)"
            aria-label="搜索对话"
            onClick={() => setSwitcherOpen(true)}
            className="ui-interactive flex h-8 w-8 items-center justify-center rounded-md text-ink-3 hover:bg-bg-hover"
          >
            <Search aria-hidden size={14} />
          </button>
        </div>
      )}

      {mode === "work" ? (
        <ProjectList />
      ) : (
        <ListStates
          list={threadsLoaded ? threads : null}
          loading={<LoadingLine className={NOTE} />}
          empty={<p className={NOTE}>No conversations</p>}
        >
          {() => <ThreadList threads={modeThreads} mode={mode} channelTypes={channelTypes} />}
        </ListStates>
      )}

      <div className="shrink-0 border-t border-border-hairline p-2">
        <button
          type="button"
          onClick={openAdministration}
          className="sidebar-primary-action flex h-8 w-full items-center gap-2 rounded-md px-2.5 text-[13px] text-ink-2 hover:bg-bg-hover"
        >
          <Settings aria-hidden size={14} />
          系统管理
        </button>
      </div>

      {switcherOpen && (
        <QuickSwitcher threads={modeThreads} articleMode={articleMode} onClose={() => setSwitcherOpen(false)} />
      )}
    </div>
  );
}
