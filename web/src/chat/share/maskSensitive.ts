// Masking what should not leave the machine in a shared picture: keys and tokens,
// passwords after their label, bearer headers, e-mail addresses and the user's home folder.
// A secret is looked for in the whole text of a block, so that one split over several
// text nodes (highlighted code, bold Markdown, characters revealed one by one) is found.

export const MASK = "••••••";

/** A piece of text to cover, [start, end), and the text put in its place. */
interface SecretRange {
  start: number;
  end: number;
  with: string;
}

/** A match's named groups are what is covered; a match without groups is covered whole. */
interface Rule {
  pattern: RegExp;
  with?: string;
}

// Keys that announce themselves by the shape their issuer gives them.
const SHAPED_KEYS = [
  String.raw`\bsk-(?:ant-|proj-|or-)?[A-Za-z0-9_-]{16,}`,
  String.raw`\b(?:ghp|gho|ghu|ghs|ghr)_[A-Za-z0-9]{20,}`,
  String.raw`\bgithub_pat_[A-Za-z0-9_]{20,}`,
  String.raw`\bglpat-[A-Za-z0-9_-]{20,}`,
  String.raw`\bxox[abposr]-[A-Za-z0-9-]{10,}`,
  String.raw`\bAKIA[0-9A-Z]{16}`,
  String.raw`\bAIza[0-9A-Za-z_-]{35}`,
  String.raw`\bhf_[A-Za-z0-9]{30,}`,
  // A chat bot's token: its numeric id, a colon and 35 characters.
  String.raw`(?<![\w-])\d{6,12}:[A-Za-z0-9_-]{35}(?![\w-])`,
  // A group robot's signing secret.
  String.raw`\bSEC[0-9a-fA-F]{32,}\b`,
  // A JSON web token: three base64url parts, the first an encoded "{".
  String.raw`\beyJ[\w-]{8,}\.[\w-]{8,}\.[\w-]+`,
];

const KEY_WORD = String.raw`\b[A-Za-z_]*(?:key|token|secret|password|passwd|pwd)[A-Za-z_]*`;
const CHINESE_KEY_WORD = "(?:密码|口令|密钥|秘钥|私钥|令牌|凭证|凭据)";
// A value that looks random: long, and mixing letters with digits, or long letters alone
// that are not a name being called or read from (`getToken()`, `process.env`).
const RANDOM_VALUE = String.raw`(?=[A-Za-z0-9+/=_.-]*\d)(?=[A-Za-z0-9+/=_.-]*[A-Za-z])[A-Za-z0-9+/=_.-]{16,}`;
const LETTERS_VALUE = String.raw`[A-Za-z]{16,}(?![\w.(/-])`;
// After a label whatever follows is the secret: printable ASCII up to a blank or a quote,
// without the marks that close it.
const LABELLED_VALUE = String.raw`[!#-&(-~]+?(?=[*_\`"'”’]*(?![!-~]))`;

// Quotes, and the marks of raw Markdown (`**`, `` ` ``), that may stand around a value.
const OPENING = "[\"'“‘*_`]*";

const RULES: Rule[] = [
  { pattern: /\b(?:Bearer|Basic)\s+(?<credentials>[A-Za-z0-9+/=_.~-]{8,})/dgi },
  { pattern: new RegExp(SHAPED_KEYS.join("|"), "dg") },
  {
    pattern: new RegExp(String.raw`${KEY_WORD}${OPENING}[ \t]*[:=][ \t]*${OPENING}(?<value>${RANDOM_VALUE}|${LETTERS_VALUE})`, "dgi"),
  },
  // A label in a sentence: "数据库密码：…", "token：…".
  {
    pattern: new RegExp(String.raw`(?:${CHINESE_KEY_WORD}[ \t]*[:：=]|${KEY_WORD}[ \t]*：)[ \t]*${OPENING}(?<value>${LABELLED_VALUE})`, "dgi"),
  },
  { pattern: /(?<local>[A-Za-z0-9._%+-]+)@(?<domain>[A-Za-z0-9.-]+\.[A-Za-z]{2,})/dg },
  // Home folders on the three systems, with the user's name in them.
  { pattern: /(?:\/home|\/Users)\/[^/\s"'`]+/dg, with: "~" },
  { pattern: /[A-Za-z]:\\Users\\[^\\\s"'`]+/dgi, with: "~" },
];

function rangesOf(text: string, { pattern, with: replacement = MASK }: Rule): SecretRange[] {
  return [...text.matchAll(pattern)].flatMap((match) => {
    const groups = Object.values(match.indices?.groups ?? {});
    const spans = groups.length > 0 ? groups : [match.indices![0]];
    return spans.flatMap((span) => (span ? [{ start: span[0], end: span[1], with: replacement }] : []));
  });
}

/** The secrets in a text, in order and not overlapping (overlapping finds are covered as one). */
function secretRanges(text: string): SecretRange[] {
  const found = RULES.flatMap((rule) => rangesOf(text, rule)).sort((a, b) => a.start - b.start || b.end - a.end);
  const merged: SecretRange[] = [];
  for (const range of found) {
    const last = merged.at(-1);
    if (last && range.start < last.end) {
      if (range.end > last.end) last.end = range.end;
      if (range.with !== last.with) last.with = MASK;
    } else {
      merged.push({ ...range });
    }
  }
  return merged;
}

/** The part [from, to) of `text` with the ranges covered; a range's replacement goes where it starts. */
function coveredSlice(text: string, ranges: readonly SecretRange[], from: number, to: number): string {
  let out = "";
  let at = from;
  for (const range of ranges) {
    if (range.end <= from || range.start >= to) continue;
    const start = Math.max(range.start, from);
    out += text.slice(at, start);
    if (range.start >= from) out += range.with;
    at = Math.min(range.end, to);
  }
  return out + text.slice(at, to);
}

/** The text with every sensitive piece masked. */
export function maskSensitive(text: string): string {
  return coveredSlice(text, secretRanges(text), 0, text.length);
}

const BLOCKS = new Set(
  "ADDRESS ARTICLE ASIDE BLOCKQUOTE CAPTION DD DETAILS DIV DL DT FIELDSET FIGCAPTION FIGURE FOOTER FORM H1 H2 H3 H4 H5 H6 HEADER HR LI MAIN NAV OL P PRE SECTION SUMMARY TABLE TBODY TD TFOOT TH THEAD TR UL".split(" "),
);

function blockOf(node: Node, root: Node): Node {
  let element = node.parentElement;
  while (element && element !== root && !BLOCKS.has(element.tagName)) element = element.parentElement;
  return element ?? root;
}

/** The text nodes below `root` in runs that read as one text: the consecutive ones of one block. */
function textRuns(root: Node): Text[][] {
  const walker = root.ownerDocument!.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const runs: Text[][] = [];
  let runBlock: Node | null = null;
  for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
    const block = blockOf(node, root);
    if (block === runBlock) runs.at(-1)!.push(node);
    else runs.push([node]);
    runBlock = block;
  }
  return runs;
}

/** Masks the text below `root`, each secret across all the text nodes it spans. */
export function maskSensitiveText(root: Node): void {
  for (const run of textRuns(root)) {
    const text = run.map((node) => node.data).join("");
    const ranges = secretRanges(text);
    if (ranges.length === 0) continue;
    let from = 0;
    for (const node of run) {
      const to = from + node.data.length;
      const masked = coveredSlice(text, ranges, from, to);
      if (masked !== node.data) node.data = masked;
      from = to;
    }
  }
}
