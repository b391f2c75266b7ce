// Which messages a share starts with: the chosen one and those before it, back to
// and including the nearest message of the user.

export interface ShareCandidate {
  id: string;
  role: string;
}

const takesPart = (message: ShareCandidate) => message.role === "user" || message.role === "assistant";

const candidatesOf = (messages: readonly ShareCandidate[]) => messages.filter((message) => takesPart(message) && message.id !== "");

/** Every message that can be shared: "全选消息". */
export const shareableIds = (messages: readonly ShareCandidate[]): string[] => candidatesOf(messages).map((message) => message.id);

/** The ids selected when sharing starts on `id`; every shareable message when `id` is not among them. */
export function shareSelectionFrom(messages: readonly ShareCandidate[], id: string): string[] {
  const candidates = candidatesOf(messages);
  const at = candidates.findIndex((message) => message.id === id);
  if (at === -1) return candidates.map((message) => message.id);
  let start = at;
  while (start > 0 && candidates[start]!.role !== "user") start--;
  return candidates.slice(start, at + 1).map((message) => message.id);
}

/** The file name of a picture made at `moment`: "korvel-YYYYMMDD-HHMMSS.png" in local time. */
export function shareFileName(moment: Date): string {
  const two = (value: number) => String(value).padStart(2, "0");
  const day = `${moment.getFullYear()}${two(moment.getMonth() + 1)}${two(moment.getDate())}`;
  const time = `${two(moment.getHours())}${two(moment.getMinutes())}${two(moment.getSeconds())}`;
  return `korvel-${day}-${time}.png`;
}
