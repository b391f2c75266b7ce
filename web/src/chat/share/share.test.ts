import { describe, expect, it } from "vitest";
import { MASK, maskSensitive } from "./maskSensitive";
import { countDiffering, hasEnough, sharePixelRatio } from "./pictureMath";
import { shareFileName, shareSelectionFrom } from "./shareSelection";

describe("share selection", () => {
  const messages = [
    { id: "u1", role: "user" },
    { id: "a1", role: "assistant" },
    { id: "s1", role: "system" },
    { id: "u2", role: "user" },
    { id: "a2", role: "assistant" },
    { id: "a3", role: "assistant" },
  ];
  it.each([
    ["the third answer", "a3", ["u2", "a2", "a3"]],
    ["a user message", "u2", ["u2"]],
    ["the first answer", "a1", ["u1", "a1"]],
    ["an unknown message", "zz", ["u1", "a1", "u2", "a2", "a3"]],
  ])("starting on %s selects back to the nearest user message", (_name, id, expected) => {
    expect(shareSelectionFrom(messages, id)).toEqual(expected);
  });

  it("names the picture by its local date and time", () => {
    expect(shareFileName(new Date(2026, 0, 5, 7, 8, 9))).toBe("korvel-20260105-070809.png");
  });
});

describe("picture numbers", () => {
  it.each([
    [680, 1200, 2],
    [2000, 20000, Math.sqrt(16_000_000 / 40_000_000)],
    [100, 200_000, 0.5],
    [20_000, 100, 16_384 / 20_000],
    [0, 0, 2],
  ])("a %i × %i card is drawn at ratio %f", (w, h, ratio) => {
    expect(sharePixelRatio(w, h)).toBeCloseTo(ratio, 5);
  });

  it("keeps a tall selection within 16 million pixels", () => {
    const ratio = sharePixelRatio(2000, 20000);
    expect(ratio).toBeCloseTo(0.632, 3);
    expect(2000 * ratio * 20000 * ratio).toBeLessThanOrEqual(16_000_001);
  });

  const picture = (width: number, height: number, paint: (x: number, y: number) => number[]) => {
    const data = new Uint8ClampedArray(width * height * 4);
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) data.set([...paint(x, y), 255], (y * width + x) * 4);
    return { data, width, height };
  };

  it("counts the pixels that differ from the first inspected one, inside the margins", () => {
    const dot = picture(10, 10, (x, y) => (x === 5 && y === 5 ? [0, 0, 0] : x === 0 ? [255, 0, 0] : [250, 250, 250]));
    expect(countDiffering(dot, 24, 1, 1)).toEqual({ differing: 1, inspected: 64 });
    expect(countDiffering(dot, 24)).toEqual({ differing: 90, inspected: 100 });
    const faint = picture(4, 4, (x) => (x === 2 ? [255, 255, 245] : [255, 255, 255]));
    expect(countDiffering(faint, 24).differing).toBe(0);
    expect(countDiffering(picture(4, 4, () => [1, 2, 3]), 24, 2, 2)).toEqual({ differing: 0, inspected: 0 });
  });

  it("asks for at least the floor and the fraction", () => {
    expect(hasEnough({ differing: 48, inspected: 1000 }, 48, 0.01)).toBe(true);
    expect(hasEnough({ differing: 47, inspected: 1000 }, 48, 0.01)).toBe(false);
    expect(hasEnough({ differing: 99, inspected: 10_000 }, 48, 0.01)).toBe(false);
  });
});

describe("masking a shared picture's text", () => {
  it.each([
    ["an OpenAI-style key", "key is sk-proj-AbCdEf0123456789XyZ ok", `key is ${MASK} ok`],
    ["a GitHub token", "ghp_abcdefghijklmnopqrstuvwxyz0123", MASK],
    ["an AWS key id", "AKIAABCDEFGHIJKLMNOP", MASK],
    ["a bearer header", "Authorization: Bearer eyJhbGciOi.JIUzI1.NiJ9", `Authorization: Bearer ${MASK}`],
    ["a token after its name", 'api_token = "a8f3k29dkq0z7x6c5v4b"', `api_token = "${MASK}"`],
    ["a password in JSON", '"password": "hunter2hunter2hunter2x9"', `"password": "${MASK}"`],
    ["an e-mail address", "写信给 li.wei@example.com 吧", `写信给 ${MASK}@${MASK} 吧`],
    ["a Linux home folder", "/home/liwei/projects/demo/a.ts", "~/projects/demo/a.ts"],
    ["a macOS home folder", "打开 /Users/li/Desktop", "打开 ~/Desktop"],
    ["a Windows home folder", "C:\\Users\\LiWei\\code", "~\\code"],
    ["a password after a Chinese label", "数据库密码：Hunter#2024 请妥善保管", `数据库密码：${MASK} 请妥善保管`],
    ["a key after a Chinese label and an ASCII colon", "访问密钥: abc123", `访问密钥: ${MASK}`],
    ["a token after a full-width colon", "token：Qx7mZp2L，用完即删", `token：${MASK}，用完即删`],
    ["a chat bot token", "bot 123456789:AAHdqTcvCH1vGWJxfSeofSAs0K5PALDsaw0 已配置", `bot ${MASK} 已配置`],
    [
      "a robot signing secret",
      "加签 SEC2d711642b726b04401627ca9fbac32f5c8530fb1903cc4db02258717921a4881",
      `加签 ${MASK}`,
    ],
    [
      "a JSON web token",
      "cookie jwt=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U;",
      `cookie jwt=${MASK};`,
    ],
    ["a token in raw bold Markdown", "token: **Qx7mZp2Lw9Rt4Ks8Vn3B**", `token: **${MASK}**`],
    ["a password in raw inline code", "数据库密码：`Hunter#2024`", `数据库密码：\`${MASK}\``],
    ["an all-letter password", 'password = "qwertyuiopasdfghjk"', `password = "${MASK}"`],
    ["an all-letter secret in an environment line", "SECRET_KEY=kfjdhgkeuryqpzmxncbvQ", `SECRET_KEY=${MASK}`],
    // Addresses that carry their secret in the path.
    ["a bot address as the webhooks page builds it", "https://api.telegram.org/bot123456:ABC-def/sendMessage", `https://api.telegram.org/bot${MASK}/sendMessage`],
    [
      "a bot address with a full token",
      "curl https://api.telegram.org/bot123456789:AAHdqTcvCH1vGWJxfSeofSAs0K5PALDsaw0/getUpdates",
      `curl https://api.telegram.org/bot${MASK}/getUpdates`,
    ],
    [
      "a group robot hook",
      "https://open.feishu.cn/open-apis/bot/v2/hook/5a8f2c3e-1b4d-4e6f-9a7b-2c3d4e5f6a7b",
      `https://open.feishu.cn/open-apis/bot/v2/hook/${MASK}`,
    ],
    [
      "an incoming webhook",
      "推送到 https://hooks.slack.com/services/T01ABCDEF/B02GHIJKL/a1B2c3D4e5F6g7H8i9J0k1L2 即可",
      `推送到 https://hooks.slack.com/services/${MASK} 即可`,
    ],
    // Cloud access key ids and tokens known by their prefix.
    ["a temporary cloud key id", "用 ASIAY34FZKBOKMUTVV7A 调用 STS", `用 ${MASK} 调用 STS`],
    ["a cloud key id after its label", "AccessKey ID：LTAI5tQ8hZ3nFkR2mWx9YpLc", `AccessKey ID：${MASK}`],
    ["an older key id after its label", "AccessKey ID: 1a2B3c4D5e6F7g8H", `AccessKey ID: ${MASK}`],
    ["a live payment key", "STRIPE = sk_live_51HxYzAbCdEfGhIjKlMnOpQrStUv", `STRIPE = ${MASK}`],
    ["a package registry token", "发布用 npm_a1B2c3D4e5F6g7H8i9J0k1L2m3N4o5P6q7R8 这个", `发布用 ${MASK} 这个`],
    ["an OAuth access token", "ya29.a0AfH6SMBx3kZ7yQ9pL2mN4vR8tU1wE5sD6fG7hJ8kL9zX0cV", MASK],
    // Private key blocks: the body goes, the armour lines stay to say what was there.
    [
      "an RSA key block",
      "-----BEGIN RSA PRIVATE KEY-----\nMIIEowIBAAKCAQEAu1SU1LfVLPHCozMxH2Mo4lgOEePzNm0t\nRgeLezV6ffAt0gunVTLw7onLRnrq0/IzW7yWR7QkrmBL7jTK\n-----END RSA PRIVATE KEY-----",
      `-----BEGIN RSA PRIVATE KEY-----\n${MASK}\n-----END RSA PRIVATE KEY-----`,
    ],
    [
      "an OpenSSH key block",
      "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQAAAAAAAAABAAAAMwAAAAtzc2gtZW\n-----END OPENSSH PRIVATE KEY-----",
      `-----BEGIN OPENSSH PRIVATE KEY-----\n${MASK}\n-----END OPENSSH PRIVATE KEY-----`,
    ],
    [
      "a PKCS#8 key block cut short",
      "-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASCBKcwggSjAgEAAoIBAQC7\nVJTUt9Us8cKj",
      `-----BEGIN PRIVATE KEY-----\n${MASK}`,
    ],
    [
      "a key block escaped in JSON",
      '"private_key": "-----BEGIN PRIVATE KEY-----\\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\\nBKcwggSjAgEAAoIBAQC7VJTUt9Us8cKj\\n-----END PRIVATE KEY-----\\n",',
      `"private_key": "-----BEGIN PRIVATE KEY-----\\n${MASK}\\n-----END PRIVATE KEY-----\\n",`,
    ],
    // Connection addresses with a password.
    ["a database address with an IP host", "mysql://root:Pa55w0rd@10.0.0.12:3306/app", `mysql://root:${MASK}@10.0.0.12:3306/app`],
    ["a cache address with an empty user", "redis://:s3cr3tpass@127.0.0.1:6379/0", `redis://:${MASK}@127.0.0.1:6379/0`],
    [
      "a password parameter of a driver address",
      "jdbc:postgresql://db:5432/app?user=admin&password=hunter22&ssl=true",
      `jdbc:postgresql://db:5432/app?user=admin&password=${MASK}&ssl=true`,
    ],
    ["a password property of a driver address", "jdbc:sqlserver://db:1433;user=sa;password=Hunter22;", `jdbc:sqlserver://db:1433;user=sa;password=${MASK};`],
    // Short passwords where configuration writes them.
    ["a short password in an environment line", "export DB_PASSWORD=abc123", `export DB_PASSWORD=${MASK}`],
    ["a short password of an underscored name", "REDIS_PASS=r00t", `REDIS_PASS=${MASK}`],
    ["a short password in YAML", "db:\n  user: app\n  password: hunter2\n", `db:\n  user: app\n  password: ${MASK}\n`],
    ["a short password in JSON", '{"user": "app", "password": "123456"}', `{"user": "app", "password": "${MASK}"}`],
    ["a short secret in a properties file", "spring.datasource.password=s3cret", `spring.datasource.password=${MASK}`],
    // Chinese labels phrased rather than led by a colon.
    ["a password after 是", "数据库密码是 Hunter2024", `数据库密码是 ${MASK}`],
    ["a password after 为", "初始密码为123456，请尽快修改", `初始密码为${MASK}，请尽快修改`],
    ["a password after a bracketed remark", "密码（测试环境）：abc123", `密码（测试环境）：${MASK}`],
    ["a password after a blank", "管理员密码 Adm1n!2024 已重置", `管理员密码 ${MASK} 已重置`],
    ["a default password of letters", "默认密码是admin", `默认密码是${MASK}`],
    ["a password after an ideographic space and a colon", "密码\u3000：Hunter#2024", `密码\u3000：${MASK}`],
    ["an account and its password", "账号密码：admin / Hunter#2024", `账号密码：${MASK}`],
    ["an account and its password after a blank", "账号密码：admin Hunter#2024 登录后台", `账号密码：${MASK} 登录后台`],
    // A label alone on its line, or in a Markdown table cell, with its value after it.
    ["a value on the line after its label", "数据库密码：\n\nHunter#2024", `数据库密码：\n\n${MASK}`],
    ["a value in the cell after its label", "| 密码 | Hunter#2024 |", `| 密码 | ${MASK} |`],
  ])("masks %s", (_name, text, masked) => {
    expect(maskSensitive(text)).toBe(masked);
  });

  it.each([
    ["ordinary code", "const total = items.reduce((sum, item) => sum + item.price, 0);"],
    ["numbers and dates", "2026-05-01 共 1234567890 行，耗时 3.5s"],
    ["a word after key that is not random", "key: value, primary key = user_id"],
    ["a git commit hash without a key word", "commit 9fceb02d0ae598e95dc970b74767f19372d61af8"],
    ["a project path", "/workspace/demo/src/App.tsx"],
    ["a token read from a call", "const token = getAccessTokenFromStorage();"],
    ["a key read from the environment", "apiKey: process.env.OPENAI_API_KEY"],
    ["times and scores with colons", "12:30 开会，比分 3:1，端口 127.0.0.1:8080"],
    ["a word that starts like a label", "密码学：RSA 与 ECC"],
    ["a label followed by words", "密码：见上文"],
    ["a hash after its name", "sha256: e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"],
    ["a password read from a call", "const password = getPassword();"],
    ["a password read from the environment", "password: process.env.DB_PASSWORD,"],
    ["a password read from a map", 'password = os.environ["DB_PASSWORD"]'],
    ["a password put in by the deployment", '"password": "${DB_PASSWORD}"'],
    ["a password taken from a variable of the shell", "DB_PASSWORD=$DB_PASSWORD"],
    ["a password's type", "interface User { password: string; token?: string }"],
    ["a password's type in a table", "| password | string | 用户密码 |"],
    ["code that works on a password", "user.password = await bcrypt.hash(password, 10); def login(name: str, password: str) -> bool:"],
    ["a setting named after the password", "password_reset_url: https://example.com/reset"],
    ["test results", "pass: 3, fail: 0, bypass: true"],
    ["prose about a password", "请输入新密码，然后点击确定；密码为空时显示提示"],
    ["a password's rule", "密码为 8-16 位字母和数字"],
    ["an algorithm after a label", "密钥是 RSA 算法生成的，凭证为 JSON 格式"],
    ["a label with its place in prose", "AccessKey ID 在控制台的 AccessKey 管理页面查看"],
    ["a bot address with a placeholder", "https://api.telegram.org/bot<token>/sendMessage"],
    ["a hook's host alone", "Slack 的地址以 https://hooks.slack.com/services/ 开头"],
    ["addresses without a password", "redis://localhost:6379/0 与 mysql://root@localhost/app"],
    ["a public key block", "-----BEGIN PUBLIC KEY-----\nMFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE\n-----END PUBLIC KEY-----"],
    ["a heading and a line of prose", "## 修改密码\n\n点击右上角的头像"],
  ])("leaves %s alone", (_name, text) => {
    expect(maskSensitive(text)).toBe(text);
  });

  it("reads a long pasted run of word characters in one pass", () => {
    // Each of these took about a second per 20,000 characters squared: minutes at this length.
    const run = "a1.".repeat(100_000);
    expect(maskSensitive(run)).toBe(run);
    expect(maskSensitive(`${run}@example.com`)).toBe(`${MASK}@${MASK}`);
    expect(maskSensitive(`x@${"a.".repeat(150_000)}`)).toBe(`x@${"a.".repeat(150_000)}`);
  });
});
