import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import { Check, ChevronDown } from "lucide-react";
import { ProviderIcon } from "../../shared/ProviderIcon";
import { isRecord, textOf } from "../recordFields";

export interface ModelGroup {
  provider: string;
  name: string;
  models: Array<{ id: string; name: string }>;
}

export function readModelGroups(answer: unknown): ModelGroup[] {
  const groups = isRecord(answer) && Array.isArray(answer.groups) ? answer.groups.filter(isRecord) : [];
  return groups.map((group) => ({
    provider: textOf(group.provider),
    name: textOf(group.name) || textOf(group.provider),
    models: (Array.isArray(group.models) ? group.models.filter(isRecord) : []).map((model) => ({ id: textOf(model.id), name: textOf(model.name) || textOf(model.id) })),
  }));
}

export interface ModelMenuProps {
  groups: readonly ModelGroup[];
  provider: string;
  model: string;
  onChange: (provider: string, model: string) => void;
}

const ITEM = "flex h-8 cursor-pointer items-center gap-2 rounded-sm px-2 text-[13px] text-ink outline-none data-[highlighted]:bg-bg-hover";

/** The model a task runs with: the default one, or a model of a provider. */
export function ModelMenu({ groups, provider, model, onChange }: ModelMenuProps) {
  const chosen = groups.find((group) => group.provider === provider)?.models.find((entry) => entry.id === model);
  return (
    <DropdownMenu.Root>
      <DropdownMenu.Trigger asChild>
        <button type="button" aria-label="执行模型" className="ui-interactive flex h-8 w-full items-center gap-2 rounded-md border border-border bg-bg-elev px-2 text-left text-[13px]">
          {provider ? (
            <>
              <ProviderIcon id={provider} size={16} plain />
              <span className="min-w-0 flex-1 truncate text-ink">{chosen?.name ?? model}</span>
            </>
          ) : (
            <span className="flex-1 text-ink-4">默认模型</span>
          )}
          <ChevronDown aria-hidden size={14} className="text-ink-4" />
        </button>
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content align="start" sideOffset={4} className="z-[70] max-h-72 min-w-[240px] overflow-y-auto rounded-md border border-border bg-bg-modal p-1 shadow-lg">
          <DropdownMenu.Item className={ITEM} onSelect={() => onChange("", "")}>
            <span className="flex-1">默认模型</span>
            {!provider && <Check aria-hidden size={14} />}
          </DropdownMenu.Item>
          {groups.map((group) => (
            <DropdownMenu.Group key={group.provider}>
              <DropdownMenu.Label className="mt-1 flex items-center gap-1.5 px-2 py-1 text-[11px] text-ink-4">
                <ProviderIcon id={group.provider} size={16} plain />
                {group.name}
              </DropdownMenu.Label>
              {group.models.map((entry) => (
                <DropdownMenu.Item key={entry.id} className={ITEM} onSelect={() => onChange(group.provider, entry.id)}>
                  <span className="flex-1 truncate">{entry.name}</span>
                  {provider === group.provider && model === entry.id && <Check aria-hidden size={14} />}
                </DropdownMenu.Item>
              ))}
            </DropdownMenu.Group>
          ))}
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
