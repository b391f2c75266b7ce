import { Github, Link, Upload, type LucideIcon } from "lucide-react";
import { useState } from "react";
import { cn } from "../../../shared/cn";
import { Dialog, DialogContent, DialogHeader } from "../../../shared/Dialog";
import { RepoTab } from "./RepoTab";
import { UploadTab } from "./UploadTab";
import { UrlTab } from "./UrlTab";

type Tab = "repo" | "url" | "upload";

const TABS: ReadonlyArray<{ value: Tab; label: string; icon: LucideIcon }> = [
  { value: "repo", label: "GitHub 仓库", icon: Github },
  { value: "url", label: "URL 导入", icon: Link },
  { value: "upload", label: "上传文件", icon: Upload },
];

export interface InstallDialogProps {
  onClose: () => void;
  /** A skill was installed: the list reloads. */
  onInstalled: () => void;
}

/** "安装 Skill": from a repository, an address or the user's files; every tab keeps its state. */
export default function InstallDialog({ onClose, onInstalled }: InstallDialogProps) {
  const [tab, setTab] = useState<Tab>("repo");
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-install-dialog aria-describedby={undefined} onPointerDownOutside={(event) => event.preventDefault()} className="max-h-[85vh] max-w-xl">
        <DialogHeader title="安装 Skill" />
        <div role="tablist" className="flex shrink-0 gap-1 border-b border-border-hairline px-5">
          {TABS.map(({ value, label, icon: Icon }) => (
            <button
              key={value}
              type="button"
              role="tab"
              aria-selected={tab === value}
              onClick={() => setTab(value)}
              className={cn(
                "ui-interactive -mb-px flex h-9 items-center gap-1.5 border-b-2 px-3 text-[13px]",
                tab === value ? "border-accent text-ink" : "border-transparent text-ink-3 hover:text-ink",
              )}
            >
              <Icon aria-hidden size={14} />
              {label}
            </button>
          ))}
        </div>
        <div className="min-h-0 overflow-y-auto px-5 py-4">
          <div role="tabpanel" data-install-tab="repo" hidden={tab !== "repo"}>
            <RepoTab onInstalled={onInstalled} />
          </div>
          <div role="tabpanel" data-install-tab="url" hidden={tab !== "url"}>
            <UrlTab onInstalled={onInstalled} />
          </div>
          <div role="tabpanel" data-install-tab="upload" hidden={tab !== "upload"}>
            <UploadTab onInstalled={onInstalled} />
          </div>
        </div>
      </DialogContent>
    </Dialog>
  );
}
