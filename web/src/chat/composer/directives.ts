// The text directives that chips and attached documents stand for in a message.

export type ContextType = "skill" | "sop";

export const fileDirective = (relPath: string, absPath: string) => `:file[${relPath}]{path=${absPath}}`;

export const contextDirective = (type: ContextType, title: string, name: string) => `:${type}[${title}]{name=${name}}`;

/** The token naming an attached document; "]" is taken out of the name so the token stays whole. */
export const documentToken = (name: string) => `:document[${name.replaceAll("]", "")}]`;

/** The message sent: the trimmed text, then after an empty line the tokens of the attached documents. */
export function composeMessage(text: string, documentNames: readonly string[]): string {
  const tokens = documentNames.map(documentToken).join(" ");
  return [text.trim(), tokens].filter((part) => part !== "").join("\n\n");
}
