import { AlertTriangle, FileText, Sparkles } from "lucide-react";
import { useRef, useState } from "react";
import { Button } from "../../shared/Button";
import { SkillIcon } from "../../shared/skillIcons";
import { contextTitle, type ContextItem } from "../model/contextItem";
import { filterContextItems, missingTitle } from "./contextFilter";
import { PickerSearch } from "./PickerSearch";
import { Popover } from "./Popover";

export interface ContextPickerProps {
  items: ContextItem[];
  onPick: (item: ContextItem) => void;
}

function Entry({ item, onPick }: { item: ContextItem; onPick: (item: ContextItem) => void }) {
  return (
    <button
      type="button"
      onClick={() => onPick(item)}
      className="ui-interactive flex w-full items-start gap-2 rounded-sm px-2 py-1.5 text-left hover:bg-bg-hover"
    >
      {item.type === "skill" ? (
        <SkillIcon name={item.name} plain className="mt-0.5 text-accent" />
      ) : (
        <FileText aria-hidden size={14} className="mt-0.5 shrink-0 text-ink-3" />
      )}
      <span className="min-w-0 flex-1">
        <span className="flex items-center gap-1.5">
          <span className="truncate text-[13px] text-ink">{contextTitle(item)}</span>
          {item.missing.length > 0 && (
            <span title={missingTitle(item.missing)} className="shrink-0 text-warn">
              <AlertTriangle aria-label={missingTitle(item.missing)} size={12} />
            </span>
          )}
        </span>
        {item.description && <span className="block truncate text-[11px] text-ink-4">{item.description}</span>}
      </span>
    </button>
  );
}

/** The "Skill · SOP" button and its searchable list; hidden when there is nothing to offer. */
export function ContextPicker({ items, onPick }: ContextPickerProps) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState("");
  const button = useRef<HTMLButtonElement>(null);
  if (items.length === 0) return null;

  const { skills, sops } = filterContextItems(items, query);
  const pick = (item: ContextItem) => {
    setOpen(false);
    onPick(item);
  };
  const groups: Array<[string, ContextItem[]]> = [
    ["SKILL", skills],
    ["SOP", sops],
  ];

  return (
    <>
      <Button
        ref={button}
        size="sm"
        variant="ghost"
        title="插入 Skill / SOP 到输入框"
        aria-expanded={open}
        onClick={() => {
          setQuery("");
          setOpen(!open);
        }}
      >
        <Sparkles aria-hidden size={13} />
        Skill · SOP
      </Button>
      {open && (
        <Popover anchor={button} width={360} onClose={() => setOpen(false)} label="插入 Skill / SOP">
          <PickerSearch label="搜索 Skill / SOP…" query={query} onQuery={setQuery} onClose={() => setOpen(false)} />
          <div className="min-h-0 flex-1 overflow-y-auto p-1">
            {skills.length + sops.length === 0 && (
              <div className="px-2 py-6 text-center text-[12px] text-ink-4">无匹配的 Skill 或 SOP</div>
            )}
            {groups.map(
              ([heading, entries]) =>
                entries.length > 0 && (
                  <div key={heading} role="group" aria-label={heading}>
                    <div className="px-2 pb-1 pt-2 text-[11px] font-medium text-ink-4">{heading}</div>
                    {entries.map((item) => (
                      <Entry key={`${item.type}:${item.name}`} item={item} onPick={pick} />
                    ))}
                  </div>
                ),
            )}
          </div>
        </Popover>
      )}
    </>
  );
}
