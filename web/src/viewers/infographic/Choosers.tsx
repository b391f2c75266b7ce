// The editor's choosers: template, theme and palette of the source.

import { Select, type SelectOption } from "../../shared/Select";
import {
  BUILTIN_PALETTES,
  categoryOf,
  currentPalette,
  paletteDots,
  paletteLabel,
  paletteValue,
  sortTemplates,
  templateLabel,
  themeLabel,
  type Catalog,
} from "./catalog";
import type { SourceChoice } from "./rewriteSource";
import type { SourceSummary } from "./sourceSummary";

const SEARCH_ABOVE = 12;

function Dots({ colors }: { colors: readonly string[] }) {
  return (
    <span className="flex gap-px" aria-hidden>
      {colors.map((color, index) => (
        <span key={index} className="h-1.5 w-1.5 rounded-full" style={{ background: color }} />
      ))}
    </span>
  );
}

function templateOptions(catalog: Catalog, current: string): SelectOption[] {
  const ids = catalog.templates.length > 0 ? catalog.templates : current ? [current] : [];
  return sortTemplates(ids).map((id) => ({ value: id, label: templateLabel(id), group: categoryOf(id) }));
}

function paletteOptions(catalog: Catalog, shown: string, value: string): SelectOption[] {
  const options: SelectOption[] = [{ value: "default", label: paletteLabel("default") }];
  for (const palette of catalog.palettes) {
    options.push({ value: palette.name, label: paletteLabel(palette.name), icon: <Dots colors={paletteDots("", palette.colors)} /> });
  }
  for (const palette of BUILTIN_PALETTES) {
    if (options.some((option) => option.value === palette.name)) continue;
    options.push({ value: palette.name, label: paletteLabel(palette.name), icon: <Dots colors={paletteDots(palette.colors.join(" "))} /> });
  }
  if (shown === "custom") options.push({ value: "custom", label: paletteLabel("custom"), icon: <Dots colors={paletteDots(value)} /> });
  return options;
}

export interface ChoosersProps {
  catalog: Catalog;
  summary: SourceSummary;
  choose: (choice: SourceChoice) => void;
}

export function Choosers({ catalog, summary, choose }: ChoosersProps) {
  const templates = templateOptions(catalog, summary.template);
  const themes: SelectOption[] = [{ value: "default", label: themeLabel("default") }, ...catalog.themes.filter((name) => name !== "default").map((name) => ({ value: name, label: themeLabel(name) }))];
  const palette = currentPalette(summary.palette, catalog);
  const menu = "h-7 gap-1 px-2 text-[12px]";
  return (
    <div className="flex flex-1 items-center gap-1">
      <Select
        aria-label="切换信息图模板"
        className={`${menu} w-0 min-w-14 max-w-44 flex-1`}
        value={summary.template}
        options={templates}
        placeholder={catalog.templates.length > 0 ? "选择模板" : "加载模板…"}
        disabled={templates.length === 0}
        searchable={templates.length > SEARCH_ABOVE}
        searchPlaceholder="搜索模板"
        onValueChange={(template) => choose({ template })}
      />
      <Select aria-label="切换信息图主题" className={`${menu} w-[3.75rem] shrink-0`} value={summary.theme} options={themes} onValueChange={(theme) => choose({ theme })} />
      <Select
        aria-label="切换信息图配色"
        className={`${menu} w-20 shrink-0`}
        value={palette}
        options={paletteOptions(catalog, palette, summary.palette)}
        onValueChange={(choice) => choice !== "custom" && choose({ palette: paletteValue(choice) })}
      />
    </div>
  );
}
