import { Trash2 } from "lucide-react";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { SkillIcon } from "../../shared/skillIcons";
import { skillTitle } from "../../shared/skillTitle";
import { Switch } from "../../shared/Switch";
import { missingPill, type Skill } from "./skillModel";

const MAX_DELAYED_PLACES = 20;

export interface SkillRowProps {
  skill: Skill;
  place: number;
  onOpen: () => void;
  onToggle: () => void;
  onDelete: () => void;
}

export function SkillRow({ skill, place, onOpen, onToggle, onDelete }: SkillRowProps) {
  const title = skillTitle(skill);
  const pill = missingPill(skill);
  return (
    <li
      data-skill={skill.name}
      onClick={onOpen}
      style={{ animationDelay: `${Math.min(place, MAX_DELAYED_PLACES) * 0.02}s` }}
      className={cn(
        "group flex h-[52px] cursor-pointer animate-[fade-in_0.2s_ease-out_backwards] items-center gap-3 px-4 hover:bg-bg-hover",
        !skill.enabled && "opacity-65",
      )}
    >
      <SkillIcon name={skill.name} className={cn(!skill.enabled && "grayscale")} />
      <span title={title} className="w-[180px] shrink-0 truncate text-[14px] font-medium text-ink">
        {title}
      </span>
      <span className="min-w-0 flex-1 truncate text-[12px] text-ink-3">{skill.description || "暂无描述"}</span>
      {pill && (
        <span title={pill.tooltip} data-missing-pill className="shrink-0 rounded-full bg-amber-100 px-2 py-0.5 text-[11px] text-amber-800 dark:bg-amber-900/40 dark:text-amber-300">
          {pill.text}
        </span>
      )}
      <span onClick={(event) => event.stopPropagation()} className="flex shrink-0 items-center gap-1">
        <Switch checked={skill.enabled} onCheckedChange={onToggle} aria-label={`启用 ${title}`} />
        <Button size="icon" variant="ghost" title="删除" aria-label="删除" onClick={onDelete} className="opacity-0 focus-visible:opacity-100 group-hover:opacity-100">
          <Trash2 aria-hidden size={14} />
        </Button>
      </span>
    </li>
  );
}
