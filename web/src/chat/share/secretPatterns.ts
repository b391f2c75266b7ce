// What counts as sensitive in a shared picture: one named pattern for each shape a secret is
// pasted in. A pattern's named groups are what is covered (a match without groups is covered
// whole); a group's value that `keeps` accepts stays readable.

/** What stands in a shared picture where a secret was. */
export const MASK = "••••••";

export interface SecretPattern {
  pattern: RegExp;
  /** What goes in place of the secret; the mask unless given. */
  with?: string;
  /** Whether a found value stays readable: a name a program reads, a type, a count. */
  keeps?: (value: string) => boolean;
}

const HAN = String.raw`[\u4e00-\u9fff]`;
const BLANK = String.raw`[ \t\u3000]`;

// Labels. A key word names a key or a token, whose value is only taken when it looks random;
// a password word names something that is secret whatever it looks like.
const KEY_WORD = String.raw`\b[A-Za-z_]*(?:key|token|secret|password|passwd|pwd)[A-Za-z_]*`;
// It ends the name: `DB_PASSWORD`, `client_secret`, `REDIS_PASS`, but not `password_reset_url`.
const PASSWORD_WORD = String.raw`\b[A-Za-z_]*(?:password|passwd|passphrase|pwd|secret|_pass)\b`;
// A blank may stand between the characters of a Chinese label: "密　码".
const CHINESE_KEY_WORD = `(?:${["密码", "口令", "密钥", "秘钥", "私钥", "令牌", "凭证", "凭据", "授权码"].map((word) => [...word].join(`${BLANK}?`)).join("|")})`;
const KEY_ID_WORD = String.raw`\baccess[ _-]?key[ _-]?id\b`;
// A remark in brackets between a label and its colon: "密码（测试环境）：", or the word for its
// value: "Token 值：".
const REMARK = String.raw`(?:${BLANK}*[（(][^（()）\n]{1,20}[)）])?(?:${BLANK}*值)?`;

// Values. Quotes, and the marks of raw Markdown (`**`, `` ` ``), may stand around a value.
const OPENING = "[\"'“‘*_`]*";
const CLOSING = "[\"'”’*_`]*";
// A value that looks random: long, and mixing letters with digits, or long letters alone
// that are not a name being called or read from (`getToken()`, `process.env`).
const RANDOM_VALUE = String.raw`(?=[A-Za-z0-9+/=_.-]*\d)(?=[A-Za-z0-9+/=_.-]*[A-Za-z])[A-Za-z0-9+/=_.-]{16,}`;
const LETTERS_VALUE = String.raw`[A-Za-z]{16,}(?![\w.(/-])`;
// After a label whatever follows is the secret: printable ASCII up to a blank or a quote,
// without the marks that close it.
const LABELLED_VALUE = String.raw`[!#-&(-~]+?(?=[*_\`"'”’]*(?![!-~]))`;
// A passphrase after a label: words up to the end of the line, a Chinese mark or Chinese text.
const PASSPHRASE = String.raw`[!#-&(-~]+(?:[ \t]+[!#-&(-~]+){1,9}(?=[*_\`"'”’]*[ \t]*(?:(?![^\n])|[，。；！？、（(]|${HAN}))`;
// A password that starts in Chinese: a few Chinese characters, then letters with digits ("家里Wifi2024").
const CHINESE_LED_VALUE = String.raw`${HAN}{1,8}(?=[!#-&(-~]*[A-Za-z])(?=[!#-&(-~]*\d)[!#-&(-~]{2,}(?![!-~]|${HAN})`;
// Where the label is only phrased ("密码为 …", a label cell) the value is at least four
// characters (and no abbreviation or count, below).
const PHRASED_VALUE = String.raw`(?=[!-~]{4})${LABELLED_VALUE}`;
// A quoted value after a key word that is shorter than a random one, but mixes letters and digits.
const QUOTED_KEY_VALUE = String.raw`(?=[^"'\n]*\d)(?=[^"'\n]*[A-Za-z])[A-Za-z0-9+/=_.~-]{8,}`;
// A value written out in code or configuration, without quotes: up to a blank, a quote or
// the marks that end an assignment (`&`, `;`, `,`), close a bracket or close Markdown. What
// opens a list, an object or a comparison is no value.
const WRITTEN_VALUE = String.raw`(?![=>:[{(])[!#-%(-+\--:<-_a-~]+?(?=[*_\`,;)\]}]*(?![!#-%(-+\--:<-_a-~]))`;

/** A value that a deployment fills in: `${DB_PASSWORD}`, `$DB_PASSWORD`, `{{ password }}`, `%(password)s`. */
const isTemplate = (value: string) => /^(?:\$|\{\{|%\()/.test(value);
/** A name or a count after a phrased label: "密钥是 RSA 算法生成的", "密码为 8-16 位". */
const isNameOrCount = (value: string) => /^[A-Z][A-Z0-9-]{1,7}$|^\d{1,3}(?:[-~]\d{1,3})?$/.test(value);
/** A name a program reads rather than a secret: a call, an index, a member, an address, a type, a constant or a keyword. */
const isCodeReference = (value: string) =>
  isTemplate(value) ||
  /^[A-Za-z_$][\w$]*(?:\.[A-Za-z_$][\w$]*)*[([]/.test(value) ||
  /^[A-Za-z_$][\w$]*(?:\.[A-Za-z_$][\w$]*)+$/.test(value) ||
  /^[a-z][a-z0-9+.-]*:\/\//i.test(value) ||
  /^(?:string|str|number|int|integer|bool|boolean|any|unknown|object|null|none|nil|undefined|true|false|required|optional|await|new|yield|typeof|function|lambda|async|not)$/i.test(value);

// A label alone on its line or in its table cell ("| 密码 |", a paragraph "数据库密码："), and its
// value alone on the next line or in the next cell. Blocks of a rendered answer are read with a
// line break between them.
const ALONE_BEFORE = String.raw`(?<![^|\t\n])${BLANK}*(?:[-*+>#]+[ \t]+)?${OPENING}`;
const ALONE_AFTER = String.raw`${CLOSING}${BLANK}*(?![^|\t\n])`;
const NEXT_CELL_OR_LINE = String.raw`${CLOSING}${REMARK}${BLANK}*(?:[:：]${CLOSING}${BLANK}*)?(?:[|\t]${BLANK}*|\n\s*)${OPENING}`;

// The rest of a wrapped key: a line of nothing but a key's characters, not a word alone.
const WRAPPED_REST = String.raw`(?=[A-Za-z0-9+/]*[0-9+/])(?=[A-Za-z0-9+/]*[A-Za-z])[A-Za-z0-9+/]{8,}=*(?=[ \t]*(?![^\r\n]))`;

// What a key block's body is made of: base64 lines, and the "Proc-Type: 4,ENCRYPTED" lines of older ones.
const KEY_BODY_CHAR = String.raw`(?:[A-Za-z0-9+/=:,\\]|\s|-(?!----))`;

const rule = (source: string, flags = "dgi") => new RegExp(source, flags);

// A password handed to a program on its command line: `mysql -p…`, `sshpass -p '…'`. The value
// may be attached to the option (`attached`) or follow it after a blank. The option is looked
// for within a command line's length, so that a long run of the program's name reads in one pass.
const QUOTED_OR_BARE = String.raw`(?:'(?<single>[^'\n]+)'|"(?<double>[^"\n]+)"|(?<value>[^\s'"]+))`;
const commandOption = (programs: string, option: string, attached: boolean): SecretPattern => ({
  pattern: rule(String.raw`\b(?:${programs})\b[^\n|;&]{0,240}?[ \t]${option}${attached ? "" : String.raw`[ \t]*`}${QUOTED_OR_BARE}`, "dg"),
  keeps: isTemplate,
});

export const SECRET_PATTERNS: Readonly<Record<string, SecretPattern>> = {
  authorizationHeader: { pattern: /\b(?:Bearer|Basic)\s+(?<credentials>[A-Za-z0-9+/=_.~-]{8,})/dgi },

  // Keys and tokens that announce themselves by the prefix their issuer gives them.
  modelProviderKey: { pattern: /\bsk-(?:ant-|proj-|or-)?[A-Za-z0-9_-]{16,}/dg },
  codeHostToken: { pattern: /\b(?:(?:ghp|gho|ghu|ghs|ghr)_[A-Za-z0-9]{20,}|github_pat_[A-Za-z0-9_]{20,}|glpat-[A-Za-z0-9_-]{20,})/dg },
  teamChatToken: { pattern: /\bxox[abposr]-[A-Za-z0-9-]{10,}/dg },
  cloudKeyId: { pattern: /\b(?:AKIA|ASIA|AGPA|AIDA|AROA|AIPA|ANPA|ANVA|A3T[A-Z0-9])[A-Z0-9]{16}|\bLTAI[A-Za-z0-9]{12,30}\b/dg },
  cloudApiKey: { pattern: /\bAIza[0-9A-Za-z_-]{35}/dg },
  // Access keys of the cloud vendors in China: a secret id, an engine key id, a model platform key, a key of a shop's cloud.
  chinaCloudKey: {
    pattern: /\bAKID[A-Za-z0-9]{13,40}\b|\bAKLT[A-Za-z0-9+/=_-]{20,}|\bbce-v3\/ALTAK-[A-Za-z0-9_-]+\/[A-Za-z0-9]{20,}|\bJDC_[0-9A-F]{28,}\b/dg,
  },
  dropletCloudToken: { pattern: /\bdo[opr]_v1_[a-f0-9]{64}\b/dg },
  // The signature of a shared storage address.
  storageSignature: { pattern: /[?&]sig=(?<signature>[^&\s#"'<>]+)/dg },
  mailServiceKey: { pattern: /\bSG\.[\w-]{16,32}\.[\w-]{16,64}|\bkey-[0-9a-z]{32}\b|\b[0-9a-f]{32}-us\d{1,2}\b/dg },
  containerRegistryToken: { pattern: /\bdckr_(?:pat|oat)_[A-Za-z0-9_-]{20,}/dg },
  shopToken: { pattern: /\bshp(?:at|ss|ca|pa)_[a-fA-F0-9]{32}\b|\bsq0(?:atp|csp)-[0-9A-Za-z_-]{22,}|\bwhsec_[A-Za-z0-9+/=]{24,}/dg },
  // Model vendors' keys: an id and a secret joined by a dot, and the prefixed keys of inference services.
  modelVendorKey: { pattern: /\b[0-9a-f]{32}\.[A-Za-z0-9]{16}\b|\b(?:gsk_[A-Za-z0-9]{40,}|r8_[A-Za-z0-9]{30,}|pplx-[A-Za-z0-9]{40,}|xai-[A-Za-z0-9]{40,})/dg },
  oauthAccessToken: { pattern: /\bya29\.[0-9A-Za-z_-]{20,}/dg },
  modelHubToken: { pattern: /\bhf_[A-Za-z0-9]{30,}/dg },
  paymentKey: { pattern: /\b[rs]k_(?:live|test)_[0-9A-Za-z]{16,}/dg },
  packageRegistryToken: { pattern: /\bnpm_[A-Za-z0-9]{36}\b/dg },
  // A token of the Python package index: a macaroon whose first bytes name the index.
  packageIndexToken: { pattern: /\bpypi-AgE[A-Za-z0-9_-]{40,}/dg },
  // A chat bot's token: its numeric id, a colon and 35 characters.
  chatBotToken: { pattern: /(?:(?<=\bbot)|(?<![\w-]))\d{6,12}:[A-Za-z0-9_-]{35}(?![\w-])/dg },
  // A group robot's signing secret.
  robotSigningSecret: { pattern: /\bSEC[0-9a-fA-F]{32,}\b/dg },
  // A JSON web token: three base64url parts, the first an encoded "{".
  webToken: { pattern: /\beyJ[\w-]{8,}\.[\w-]{8,}\.[\w-]+/dg },

  // Addresses whose path is the secret.
  chatBotAddress: { pattern: /\bapi\.telegram\.org\/bot(?<token>[^/\s"'<>]+)/dg },
  groupRobotHook: { pattern: /\bopen\.(?:feishu\.cn|larksuite\.com)\/open-apis\/bot\/v2\/hook\/(?<hook>[\w-]+)/dg },
  incomingWebhook: { pattern: /\bhooks\.slack\.com\/(?:services|workflows|triggers)\/(?<hook>[\w/-]+)/dg },
  chatServerWebhook: { pattern: /\bdiscord(?:app)?\.com\/api\/webhooks\/\d+\/(?<token>[\w-]+)/dg },
  // The password of any address that carries one: `mysql://root:…@host`, `redis://:…@host`. A
  // password may itself hold "@" and "/": it runs to the last "@" that a host follows, within
  // a password's length.
  addressPassword: {
    pattern: /\b[a-z][a-z0-9+.-]{0,30}:\/\/[^\s:/@]*:(?<password>[^\s?#]{1,128})@(?=(?:[A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(?::\d+)?(?:[/?#\s]|$))/dgi,
  },
  databaseClientPassword: commandOption("mysql|mysqldump|mysqladmin|mysqlsh|mariadb", "-p", true),
  transferUserPassword: {
    pattern: /\bcurl\b[^\n|;&]{0,240}?[ \t](?:-u|--user)[ \t]*["']?[^\s:"']*:(?<password>[^\s"']+)/dg,
    keeps: isTemplate,
  },
  loginHelperPassword: commandOption("sshpass", "-p", false),
  cacheClientPassword: commandOption("redis-cli", "(?:-a|--pass)", false),
  uploadToolPassword: commandOption("twine", "(?:-p|--password)=?", false),
  containerLoginPassword: commandOption("(?:docker|podman|nerdctl|buildah)[ \\t]+login|helm[ \\t]+registry[ \\t]+login", "(?:-p|--password)=?", false),
  // The database console's login `user/password@service`; `/ as sysdba` names no user.
  databaseConsoleLogin: {
    pattern: /\b(?:sqlplus|sqlldr|expdp|impdp|rman)\b(?:[ \t]+-[A-Za-z]+)*[ \t]+["']?[^\s/@"']+\/(?<password>[^\s@"']+)/dg,
    keeps: isTemplate,
  },
  // Cookies handed to the transfer tool: `curl -b "SESSION=…"` (without "=" it names a file).
  transferCookie: { pattern: /\bcurl\b[^\n|;&]{0,240}?[ \t](?:-b|--cookie)[ \t]*(?:'(?<single>[^'\n=]+=[^'\n]+)'|"(?<double>[^"\n=]+=[^"\n]+)"|(?<bare>[^\s'"=]+=[^\s'"]+))/dg },
  // Mapping a share: its password is the first word that is no drive, share, option or "*".
  shareMappingPassword: {
    pattern: /\bnet[ \t]+use(?=[^\n]*(?:\\\\|\/user:))(?:[ \t]+(?:[A-Za-z]:|\\\\\S+|\/\S+|\*))*[ \t]+(?:"(?<double>[^"\n]+)"|(?<value>[^\s/*"\\][^\s"]*))/dgi,
    keeps: isTemplate,
  },

  // Private key blocks: the body is covered, the armour lines stay to say what was there. The
  // lines may be real or escaped (`\n` in a JSON value); a block cut short is covered to its end.
  privateKeyBlock: {
    pattern: rule(String.raw`-----BEGIN (?:[A-Z0-9]+ )*PRIVATE KEY(?: BLOCK)?-----(?:\\n|\s)*(?<body>${KEY_BODY_CHAR}+?)(?=(?:\\n|\s)*(?!${KEY_BODY_CHAR}))`, "dg"),
  },

  // A terminal program's key file: its private lines and their check value.
  keyFilePrivateLines: { pattern: /\bPrivate-Lines:[ \t]*\d+[ \t]*\r?\n(?<body>[A-Za-z0-9+/=\r\n]+?)(?=\r?\n[A-Za-z-]+:|$)/dg },
  keyFileCheckValue: { pattern: /\bPrivate-MAC:[ \t]*(?<mac>[0-9a-fA-F]+)/dg },

  // A login file's entry: `machine host login name password …`, on one line or over several.
  loginFilePassword: { pattern: /\b(?:machine[ \t]+\S+|default)(?:\s+(?:login|account|port)[ \t]+\S+){0,3}\s+password[ \t]+(?<password>\S+)/dg },
  // A database password file's line: `host:port:database:user:password`, "*" for any.
  databasePasswordFileLine: {
    pattern: /^[ \t]*(?:(?=[A-Za-z0-9.-]*[A-Za-z.])[A-Za-z0-9.-]+|\*):(?:\d+|\*):(?:[\w.$-]+|\*):(?:[\w.$@-]+|\*):(?<password>[^\s]+?)[ \t]*$/dgm,
    keeps: isTemplate,
  },
  // A package manager's login in its settings file: `_auth` (base64 of user and password) and `_password`.
  packageManagerLogin: { pattern: /(?<![\w-])_(?:auth|password)[ \t]*=[ \t]*["']?(?<value>[A-Za-z0-9+/]{8,}=*)/dg },

  // Sessions: a cookie header's pairs, and a session id wherever it is written.
  cookieHeader: { pattern: /\b(?:Set-)?Cookie[ \t]*:[ \t]*(?<cookie>[^\s;=]+=[^\n]+)/dgi },
  sessionId: {
    pattern: /\b(?:JSESSIONID|PHPSESSID|ASP\.NET_SessionId|connect\.sid|session[_-]?id|sess[_-]?id)["']?[ \t]*[:=][ \t]*["']?(?<value>[A-Za-z0-9%+/=_.-]{6,})(?![\w.([])/dgi,
    keeps: isCodeReference,
  },
  // An HTTP header that carries a key: `X-API-Key: …`, `-H "X-Auth-Token: …"`.
  keyHeader: {
    pattern: /(?<![\w-])(?:X-[A-Za-z-]*(?:Key|Token|Secret|Auth)[A-Za-z-]*|[A-Za-z]+-(?:[A-Za-z]+-)*(?:Key|Token|Secret))[ \t]*:[ \t]*(?<value>[A-Za-z0-9+/=_.~-]{6,})(?![\w.([])/dgi,
    keeps: isCodeReference,
  },
  // A wallet's recovery phrase: twelve to twenty-four words after its label.
  recoveryPhrase: { pattern: rule(String.raw`(?:助记词|恢复短语|mnemonic)${REMARK}${BLANK}*[:：]${BLANK}*(?<phrase>[a-z]+(?:[ \t]+[a-z]+){11,23})`) },

  // Labels with their values.
  // The value may stand on the next line, or go on there: a key wrapped where it met the edge.
  randomValueAfterKeyWord: {
    pattern: rule(
      String.raw`${KEY_WORD}${OPENING}[ \t]*[:=][ \t]*(?:\r?\n[ \t]*)?${OPENING}(?<value>${RANDOM_VALUE}|${LETTERS_VALUE})(?:\r?\n[ \t]*(?<rest>${WRAPPED_REST}))?`,
    ),
  },
  quotedKeyValue: {
    pattern: rule(String.raw`${KEY_WORD}["']?[ \t]*[:=][ \t]*(["'])(?<value>${QUOTED_KEY_VALUE})\1`),
    keeps: isCodeReference,
  },
  // YAML's short `pass:`; a count stays ("pass: 3, fail: 0").
  yamlPass: {
    pattern: /^[ \t]*(?:-[ \t]+)?pass[ \t]*:[ \t]+["']?(?<value>[^\s"'#,]+)/dgm,
    keeps: (value) => isCodeReference(value) || /^\d+$/.test(value),
  },
  quotedPassword: {
    pattern: rule(String.raw`${PASSWORD_WORD}["']?[ \t]*(?:=>|:=|[:=])[ \t]*(?:"(?<double>(?:\\.|[^"\\\n])+)"|'(?<single>(?:\\.|[^'\\\n])+)')`),
    keeps: isTemplate,
  },
  writtenPassword: {
    pattern: rule(String.raw`${PASSWORD_WORD}[ \t]*(?::=|[:=])[ \t]*[*_\`]*(?<value>${WRITTEN_VALUE})`),
    keeps: isCodeReference,
  },
  // "数据库密码：…", "token：…", "AccessKey ID：…", "密码　：…".
  valueAfterColon: {
    pattern: rule(
      String.raw`(?:${CHINESE_KEY_WORD}${REMARK}${BLANK}*[:：=]|${KEY_WORD}${REMARK}${BLANK}*：|${KEY_ID_WORD}${BLANK}*[:：])${BLANK}*${OPENING}(?<value>${LABELLED_VALUE})`,
    ),
  },
  // "密码：correct horse battery staple", "Wi-Fi 密码：家里Wifi2024".
  passphraseAfterColon: {
    pattern: rule(String.raw`${CHINESE_KEY_WORD}${REMARK}${BLANK}*[:：=]${BLANK}*${OPENING}(?<value>${PASSPHRASE}|${CHINESE_LED_VALUE})`),
  },
  // A card's PIN and check code: "银行卡 PIN 码：482913", "CVV: 123". Upper case only: a board's `pin: 13` is none.
  cardCode: { pattern: rule(String.raw`(?<![A-Za-z])(?:PIN${BLANK}*码?|CV[VC]2?|安全码|取款密码)${REMARK}${BLANK}*[:：=]${BLANK}*(?<value>\d{3,12})(?!\d)`, "dg") },
  // A vendor's key id and secret as one pair: "七牛 AK/SK：id / secret".
  keyPair: {
    pattern: rule(
      String.raw`(?<![A-Za-z])(?:AK${BLANK}*[/／&]${BLANK}*SK|AccessKey${BLANK}*[/／&]${BLANK}*SecretKey)${REMARK}${BLANK}*[:：=]${BLANK}*${OPENING}(?<value>${LABELLED_VALUE}(?:${CLOSING}${BLANK}*[/／,，、]${BLANK}*${OPENING}${LABELLED_VALUE})?)`,
    ),
  },
  // A cloud's key id and secret after their short labels: "AK: …", "SK: …". Upper case only.
  shortKeyLabel: { pattern: rule(String.raw`(?<![\w-])[AS]K${BLANK}*[:：=]${BLANK}*${OPENING}(?<value>${RANDOM_VALUE})`, "dg") },
  // "密码是 …", "初始密码为…", "管理员密码 …", "密码，…".
  valueAfterPhrasedLabel: {
    pattern: rule(String.raw`${CHINESE_KEY_WORD}${REMARK}(?:${BLANK}*[是为]${BLANK}*(?:[:：]${BLANK}*)?|${BLANK}*，${BLANK}*|${BLANK}+)${OPENING}(?<value>${PHRASED_VALUE})`),
    keeps: isNameOrCount,
  },
  // "账号密码：admin / …": the account goes with its password.
  accountAndPassword: {
    pattern: rule(
      String.raw`(?:账号|帐号|用户名|用户)(?:和|与|及|/)?密码${REMARK}${BLANK}*[:：]${BLANK}*${OPENING}(?<value>${LABELLED_VALUE}(?:${CLOSING}(?:${BLANK}*[/／,，、]${BLANK}*|${BLANK}+)${OPENING}${LABELLED_VALUE})?)`,
    ),
  },
  valueAfterLabelAlone: {
    pattern: rule(
      String.raw`${ALONE_BEFORE}(?:${HAN}{0,8}${CHINESE_KEY_WORD}|(?:[A-Za-z]+[ _-])?${PASSWORD_WORD})${NEXT_CELL_OR_LINE}(?<value>${PHRASED_VALUE})${ALONE_AFTER}`,
    ),
    keeps: (value) => isNameOrCount(value) || isCodeReference(value),
  },
  randomValueAfterKeyWordAlone: {
    pattern: rule(String.raw`${ALONE_BEFORE}(?:[A-Za-z]+[ _-])?${KEY_WORD}${NEXT_CELL_OR_LINE}(?<value>${RANDOM_VALUE}|${LETTERS_VALUE})${ALONE_AFTER}`),
  },

  // It starts where a run of the local part's characters starts: tried from every character of
  // a long word, a pasted blob would take time growing with its square.
  emailAddress: { pattern: /(?<![A-Za-z0-9._%+-])(?<local>[A-Za-z0-9._%+-]+)@(?<domain>[A-Za-z0-9.-]+\.[A-Za-z]{2,})/dg },
  // Home folders on the three systems, with the user's name in them.
  homeFolder: { pattern: /(?:\/home|\/Users)\/[^/\s"'`]+/dg, with: "~" },
  windowsHomeFolder: { pattern: /[A-Za-z]:\\Users\\[^\\\s"'`]+/dgi, with: "~" },
};

// A table's header cell that names secrets: every cell of its column is one, whatever it looks
// like. The label may stand among other words: a remark in brackets ("密码（测试环境）",
// "Password (prod)"), what the secret is for before it ("Redis 密码", "API密钥"), or another
// label beside it ("口令 / Passphrase", "AK/SK"). A column only called a key ("Key", "主键") is
// not one, nor is a column about a secret that does not hold it ("密码强度", "Token 数").
const COLUMN_LABEL = new RegExp(
  String.raw`^(?:[A-Za-z0-9]+[ _-])*(?:(?:[A-Za-z0-9]+${BLANK}?)?${HAN}{0,8}${CHINESE_KEY_WORD}|(?:password|passwd|passphrase|pwd|secret|ak|sk|(?:access|refresh|auth)?[ _-]?token|(?:api|access|secret|private|app|client)[ _-]?key(?:[ _-]?(?:id|secret))?))(?:${BLANK}*值)?$`,
  "i",
);
const REMARK_IN_BRACKETS = /[（(][^（()）]*[)）]/g;
const BETWEEN_LABELS = /[/／、,，&+|]|[和或及与]|\b(?:and|or)\b/i;
// A header cell is short: a longer one is a sentence, not a label.
const LONGEST_LABEL = 60;
export const isSecretColumnLabel = (text: string) =>
  text.length <= LONGEST_LABEL &&
  text
    .replace(REMARK_IN_BRACKETS, " ")
    .split(BETWEEN_LABELS)
    .some((part) => COLUMN_LABEL.test(part.trim()));
/** A cell of a secret column that holds no secret: empty, a dash, a placeholder, a type. */
export const keepsColumnValue = (value: string) =>
  value === "" || /^(?:[-—–*•/]+|无|暂无|空|n\/a|none)$/i.test(value) || isCodeReference(value);
