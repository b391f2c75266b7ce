/** A skill's display title: its title with blanks trimmed, or its name when that is empty. */
export function skillTitle(skill: { name: string; title?: string | null }): string {
  return skill.title?.trim() || skill.name;
}
