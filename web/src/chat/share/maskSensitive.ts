// Masking what should not leave the machine in a shared picture: keys and tokens,
// bearer headers, e-mail addresses and the user's home folder.

export const MASK = "••••••";

interface Rule {
  pattern: RegExp;
  replace: (match: string, ...groups: string[]) => string;
}

// Keys that announce themselves by a prefix of their issuer.
const KEY_PREFIXES = [
  String.raw`sk-(?:ant-|proj-|or-)?[A-Za-z0-9_-]{16,}`,
  String.raw`(?:ghp|gho|ghu|ghs|ghr)_[A-Za-z0-9]{20,}`,
  String.raw`github_pat_[A-Za-z0-9_]{20,}`,
  String.raw`glpat-[A-Za-z0-9_-]{20,}`,
  String.raw`xox[abposr]-[A-Za-z0-9-]{10,}`,
  String.raw`AKIA[0-9A-Z]{16}`,
  String.raw`AIza[0-9A-Za-z_-]{35}`,
  String.raw`hf_[A-Za-z0-9]{30,}`,
];

// A value that looks random: long, and mixing letters with digits.
const RANDOM_VALUE = String.raw`(?=[A-Za-z0-9+/=_.-]*\d)(?=[A-Za-z0-9+/=_.-]*[A-Za-z])[A-Za-z0-9+/=_.-]{16,}`;

const RULES: Rule[] = [
  { pattern: new RegExp(String.raw`\b(Bearer|Basic)\s+[A-Za-z0-9+/=_.~-]{8,}`, "gi"), replace: (_m, scheme) => `${scheme} ${MASK}` },
  { pattern: new RegExp(String.raw`\b(?:${KEY_PREFIXES.join("|")})`, "g"), replace: () => MASK },
  {
    pattern: new RegExp(
      String.raw`\b([A-Za-z_]*(?:key|token|secret|password|passwd|pwd)[A-Za-z_]*["']?\s*[:=]\s*["']?)(${RANDOM_VALUE})`,
      "gi",
    ),
    replace: (_m, lead) => `${lead}${MASK}`,
  },
  { pattern: /[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}/g, replace: () => `${MASK}@${MASK}` },
  // Home folders on the three systems, with the user's name in them.
  { pattern: /(?:\/home|\/Users)\/[^/\s"'`]+/g, replace: () => "~" },
  { pattern: /[A-Za-z]:\\Users\\[^\\\s"'`]+/gi, replace: () => "~" },
];

/** The text with every sensitive piece masked. */
export function maskSensitive(text: string): string {
  return RULES.reduce((masked, { pattern, replace }) => masked.replace(pattern, replace as never), text);
}

/** Masks the text of every text node below `root`. */
export function maskSensitiveText(root: Node): void {
  const walker = root.ownerDocument!.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const masked = maskSensitive(node.nodeValue ?? "");
    if (masked !== node.nodeValue) node.nodeValue = masked;
  }
}
