// A finished question tool reports the user's answer at the end of its result,
// as "用户回答: …" or "用户选择：…".
const ANSWERED = /用户(?:回答|选择)[:：]\s+([\s\S]+)$/;

/** The answer in an answered question result, or null. */
export function answerInResult(result: string): string | null {
  const match = ANSWERED.exec(result);
  const answer = match?.[1]?.trim();
  return answer ? answer : null;
}
