import { ProviderIcon } from "../shared/ProviderIcon";
import { Select } from "../shared/Select";
import { choiceOfOptionValue, modelOptionValue, modelOptions, type CatalogueProvider, type ModelChoice } from "./modelCatalogue";

const PAGE_SIZE = 80;

export interface ModelChooserProps {
  /** Null until the catalogue first answers: the chooser then says "加载中…". */
  providers: readonly CatalogueProvider[] | null;
  choice: ModelChoice;
  onChoose: (choice: ModelChoice) => void;
  disabled?: boolean;
  placeholder?: string;
}

/** The "korvel" back end's model chooser: every provider's models, grouped and searchable. */
export function ModelChooser({ providers, choice, onChoose, disabled = false, placeholder }: ModelChooserProps) {
  const options = modelOptions(providers ?? []).map((option) => {
    const picked = choiceOfOptionValue(option.value);
    const provider = providers?.find((p) => p.id === picked?.providerId);
    return {
      ...option,
      icon: <ProviderIcon id={provider?.id ?? ""} name={provider?.name} size={16} />,
    };
  });
  return (
    <Select
      aria-label="执行模型"
      value={choice.providerId && choice.model ? modelOptionValue(choice) : ""}
      options={options}
      onValueChange={(value) => {
        const picked = choiceOfOptionValue(value);
        if (picked) onChoose(picked);
      }}
      placeholder={providers === null ? "加载中…" : (placeholder ?? (options.length === 0 ? "暂无可用模型" : "选择模型"))}
      disabled={disabled || options.length === 0}
      searchable
      searchAcrossGroups
      searchPlaceholder="搜索 Provider 或模型…"
      pageSize={PAGE_SIZE}
      className="w-full"
    />
  );
}
