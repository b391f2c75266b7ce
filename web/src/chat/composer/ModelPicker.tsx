import { Check, ChevronDown, Eye, Loader2 } from "lucide-react";
import { useDeferredValue, useRef, useState } from "react";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { ListStates, LoadingLine } from "../../shared/ListStates";
import { FreeTag, isFreeModel } from "../../shared/FreeTag";
import { ProviderIcon } from "../../shared/ProviderIcon";
import { appStore, useAppStore } from "../../stores/appStore";
import { groupName, MODEL_PAGE, modelList, modelName, showMoreModelsText } from "./modelList";
import { PickerSearch } from "./PickerSearch";
import { Popover } from "./Popover";

const NOTE = "px-2 py-6 text-[12px]";

function NoMatch() {
  return <div className={cn(NOTE, "text-center text-ink-4")}>无匹配模型</div>;
}

/** The current model and the list to switch it from: "加载中…" until the catalogue first answers. */
export function ModelPicker() {
  const groups = useAppStore((s) => s.modelGroups);
  const groupsError = useAppStore((s) => s.modelGroupsError);
  const current = useAppStore((s) => s.currentModel);
  const provider = useAppStore((s) => s.currentProvider);
  const switching = useAppStore((s) => s.modelSwitching);
  const [open, setOpen] = useState(false);
  const [query, setQueryText] = useState("");
  const [limit, setLimit] = useState(MODEL_PAGE);
  const deferredQuery = useDeferredValue(query);
  const button = useRef<HTMLButtonElement>(null);

  const record = groups?.find((group) => group.provider === provider)?.models.find((model) => model.id === current);
  const name = record ? modelName(record) : current || "Model";
  const list = modelList(groups ?? [], deferredQuery, limit);

  const setQuery = (text: string) => {
    setQueryText(text);
    setLimit(MODEL_PAGE);
  };
  const toggle = () => {
    setQuery("");
    setOpen(!open);
  };
  const pick = (model: string, group: string) => {
    setOpen(false);
    appStore.pickModel(model, group).catch(() => {
      // The store shows the confirmed model again.
    });
  };

  return (
    <>
      <Button ref={button} size="sm" variant="ghost" aria-label={`选择模型，当前为 ${name}`} aria-expanded={open} onClick={toggle} className="min-w-0 max-w-[220px]">
        {switching ? <Loader2 aria-hidden size={13} className="animate-spin" /> : null}
        <span className="truncate">{name}</span>
        {record?.multimodal === true && <Eye aria-label="支持图片" size={13} className="shrink-0 text-ink-4" />}
        <ChevronDown aria-hidden size={12} className="shrink-0 text-ink-4" />
      </Button>
      {open && (
        <Popover anchor={button} width={288} onClose={() => setOpen(false)} label="选择模型">
          <PickerSearch label="搜索模型…" query={query} onQuery={setQuery} onClose={() => setOpen(false)} />
          <div role="listbox" aria-label="模型" className="min-h-0 flex-1 overflow-y-auto p-1">
            <ListStates
              list={groups}
              error={groupsError}
              loading={<LoadingLine className={cn(NOTE, "text-center")} />}
              failed={
                <div role="alert" className={cn(NOTE, "text-center text-err")}>
                  {groupsError}
                </div>
              }
              empty={<NoMatch />}
            >
              {() =>
                list.groups.length === 0 ? (
                  <NoMatch />
                ) : (
                  <>
                    {list.groups.map(({ group, models }) => (
                      <div key={group.provider} role="group" aria-label={groupName(group)}>
                        <div className="px-2 pb-1 pt-2 text-[11px] font-medium text-ink-4">{groupName(group)}</div>
                        {models.map((model) => {
                          const chosen = model.id === current && group.provider === provider;
                          return (
                            <div
                              key={model.id}
                              role="option"
                              aria-selected={chosen}
                              onClick={() => pick(model.id, group.provider)}
                              className={cn(
                                "flex h-8 cursor-default items-center gap-2 rounded-sm px-2 hover:bg-bg-hover",
                                chosen && "bg-accent-soft text-accent-ink",
                              )}
                            >
                              <ProviderIcon id={group.provider} name={groupName(group)} size={16} />
                              <span className="min-w-0 flex-1 truncate">{modelName(model)}</span>
                              {isFreeModel(model.id) && <FreeTag />}
                              {model.multimodal === true && <Eye aria-label="支持图片" size={12} className="shrink-0 text-ink-4" />}
                              {chosen && <Check aria-hidden size={13} className="shrink-0" />}
                            </div>
                          );
                        })}
                      </div>
                    ))}
                    {list.rest > 0 && (
                      <button
                        type="button"
                        onClick={() => setLimit(limit + MODEL_PAGE)}
                        className="ui-interactive flex h-8 w-full items-center justify-center rounded-sm text-[12px] text-ink-3 hover:bg-bg-hover"
                      >
                        {showMoreModelsText(list.rest)}
                      </button>
                    )}
                  </>
                )
              }
            </ListStates>
          </div>
        </Popover>
      )}
    </>
  );
}
