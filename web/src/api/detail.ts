// The server's `detail` field of a failed answer: a text, or a list of records
// whose `msg` texts are shown joined.

import { isRecord } from "./json";

const MESSAGE_SEPARATOR = "；";

/** The detail as one text, or null when the body has none worth showing. */
export function detailText(body: unknown): string | null {
  const detail = isRecord(body) ? body.detail : undefined;
  if (typeof detail === "string") return detail === "" ? null : detail;
  if (!Array.isArray(detail)) return null;
  const messages = detail
    .map((item) => (isRecord(item) ? item.msg : undefined))
    .filter((msg): msg is string => typeof msg === "string" && msg !== "");
  return messages.length > 0 ? messages.join(MESSAGE_SEPARATOR) : null;
}

/** The detail of a failed answer; a body that is not JSON has none. */
export async function readDetail(answer: Response): Promise<string | null> {
  try {
    return detailText(await answer.json());
  } catch {
    return null;
  }
}
