// The non-editable chips of the editor: a file, a skill or an SOP, each standing for
// its directive. Labels are set as text, so any name is shown as it is.

import { createElement, FileText } from "lucide";
import { skillLook } from "../../shared/skillIcons";
import { contextDirective, fileDirective, type ContextType } from "../model/directives";
import { DIRECTIVE_ATTRIBUTE } from "./serialise";

export type ChipType = "file" | ContextType;

/** A skill's own icon, found by the skill's name; a file icon for files and SOPs. */
function icon(type: ChipType, key: string): SVGElement {
  const skill = type === "skill" ? skillLook(key) : null;
  const element = createElement(skill?.node ?? FileText);
  element.setAttribute("width", "12");
  element.setAttribute("height", "12");
  element.setAttribute("aria-hidden", "true");
  if (skill) element.setAttribute("data-skill-icon", skill.label);
  return element;
}

const CHIP_CLASS =
  "mx-0.5 inline-flex max-w-[240px] select-none items-center gap-1 rounded-sm border px-1.5 align-baseline text-[12px] leading-[18px]";

const TYPE_CLASS: Record<ChipType, string> = {
  file: "border-border bg-bg-sunk text-ink-2",
  skill: "border-accent/30 bg-accent-soft text-accent-ink",
  sop: "border-border bg-bg-sunk text-ink-2",
};

function chip(type: ChipType, directive: string, label: string, key: string): HTMLSpanElement {
  const element = document.createElement("span");
  element.contentEditable = "false";
  element.setAttribute(DIRECTIVE_ATTRIBUTE, directive);
  element.dataset.chipType = type;
  element.dataset.chipKey = key;
  element.className = `${CHIP_CLASS} ${TYPE_CLASS[type]}`;
  const text = document.createElement("span");
  text.className = "truncate";
  text.textContent = label;
  element.append(icon(type, key), text);
  return element;
}

export function fileChip(relPath: string, absPath: string, name: string): HTMLSpanElement {
  return chip("file", fileDirective(relPath, absPath), name, absPath);
}

export function contextChip(type: ContextType, title: string, name: string): HTMLSpanElement {
  return chip(type, contextDirective(type, title, name), title, name);
}

/** Whether the editor holds a skill or SOP chip of this name. */
export function hasContextChip(editor: HTMLElement, name: string): boolean {
  return Array.from(editor.querySelectorAll<HTMLElement>("[data-chip-key]")).some(
    (element) => element.dataset.chipType !== "file" && element.dataset.chipKey === name,
  );
}
