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
    // Keys known by the prefix their issuer gives them, in China and elsewhere.
    ["a cloud secret id", "用 AKIDz8krbsJ5yKBZQpn74WFkmLPx3gnqQk1t 调用", `用 ${MASK} 调用`],
    ["an engine cloud key id", "AK=AKLTYjA4ZDlkMGU3ZGJiNGU3ZThhYjRhZTI3ZGNmOTg0MzM", `AK=${MASK}`],
    ["a model platform key of a search company", "bce-v3/ALTAK-3zOhHxFHTKoQB2Ye5aK0v/2b4a6f0c9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b", MASK],
    ["a cloud key of a shop company", "JDC_2A4B6C8D0E1F3A5B7C9D1E3F5A7B 是访问密钥", `${MASK} 是访问密钥`],
    ["a droplet cloud token", "export DO_TOKEN=dop_v1_0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", `export DO_TOKEN=${MASK}`],
    ["a storage signature in an address", "https://acct.blob.core.windows.net/c/a.txt?sv=2022-11-02&sig=Zx9%2Bk3Lm7Qp2Rt%3D&se=2026", `https://acct.blob.core.windows.net/c/a.txt?sv=2022-11-02&sig=${MASK}&se=2026`],
    ["a mail service key", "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", MASK],
    ["a mail gun key", "key-3ax6xnjp29jd6fds4gc373sgvjxteol0 用于发信", `${MASK} 用于发信`],
    ["a mail list key", "apikey 0123456789abcdef0123456789abcdef-us21", `apikey ${MASK}`],
    ["a container registry token", "docker login -u me -p dckr_pat_2b3e36beeb386dfdaacb9b46004ccb7c", `docker login -u me -p ${MASK}`],
    ["a shop admin token", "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", MASK],
    ["a point-of-sale token", "sq0atp-1A2b3C4d5E6f7G8h9I0j1K", MASK],
    ["a payment webhook secret", "whsec_MfKQ9r8GKYqrTwjUPD8ILPZIo2LaLaSw", MASK],
    ["a chat server webhook", "https://discord.com/api/webhooks/112233445566778899/AbCdEf-123_xyzXYZ0987654321", `https://discord.com/api/webhooks/112233445566778899/${MASK}`],
    ["a model vendor key of id and secret", "API_KEY = a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d6.AbCdEfGhIjKlMnOp", `API_KEY = ${MASK}`],
    ["a model vendor key of id and secret alone", "用 0f1e2d3c4b5a69788796a5b4c3d2e1f0.QwErTyUiOpAsDfGh 调", `用 ${MASK} 调`],
    ["an inference service key", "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", MASK],
    ["a bot token written after bot", "机器人 bot123456789:AAHdqTcvCH1vGWJxfSeofSAs0K5PALDsaw0", `机器人 bot${MASK}`],
    [
      "a private key file of a terminal program",
      "PuTTY-User-Key-File-3: ssh-ed25519\nEncryption: none\nComment: eddsa-key\nPublic-Lines: 2\nAAAAC3NzaC1lZDI1NTE5AAAAIO\nPrivate-Lines: 1\nAAAAIEmzTXk2aX3bQ9\nPrivate-MAC: 6a4c9ef2b0d1",
      `PuTTY-User-Key-File-3: ssh-ed25519\nEncryption: none\nComment: eddsa-key\nPublic-Lines: 2\nAAAAC3NzaC1lZDI1NTE5AAAAIO\nPrivate-Lines: 1\n${MASK}\nPrivate-MAC: ${MASK}`,
    ],
    // Passwords in addresses and commands.
    ["a password holding @ and / in an address", "mysql://root:p@ss/w0rd@10.0.0.1:3306/app", `mysql://root:${MASK}@10.0.0.1:3306/app`],
    ["a password given to the database client", "mysql -uroot -pHunter#2024 -h 127.0.0.1 app", `mysql -uroot -p${MASK} -h 127.0.0.1 app`],
    ["a quoted password given to the dump tool", "mysqldump -u root -p'Hunter 2024' app > a.sql", `mysqldump -u root -p'${MASK}' app > a.sql`],
    ["a user and password given to the transfer tool", "curl -u admin:Hunter2024 https://api.example.com/v1", `curl -u admin:${MASK} https://api.example.com/v1`],
    ["a password given to the login helper", "sshpass -p 'Hunter#2024' ssh root@10.0.0.1", `sshpass -p '${MASK}' ssh root@10.0.0.1`],
    ["a password given to the cache client", "redis-cli -h 10.0.0.2 -a Hunter2024 ping", `redis-cli -h 10.0.0.2 -a ${MASK} ping`],
    // Labels the rules had not known.
    ["a cookie header", "Cookie: sessionid=8f7d6e5c4b3a2918; csrftoken=AbCdEf123456", `Cookie: ${MASK}`],
    ["a session id", "JSESSIONID=1A2B3C4D5E6F7A8B9C0D", `JSESSIONID=${MASK}`],
    ["a session id after a colon", "session_id: 4f3c2b1a", `session_id: ${MASK}`],
    ["a short YAML password", "smtp:\n  user: me\n  pass: hunter2\n", `smtp:\n  user: me\n  pass: ${MASK}\n`],
    ["a short key in a header", "X-API-Key: k3y12345", `X-API-Key: ${MASK}`],
    ["a short key in a header of a command", `curl -H "X-Auth-Token: abc12345" https://a.example.com`, `curl -H "X-Auth-Token: ${MASK}" https://a.example.com`],
    ["a mail authorisation code", "授权码：abcdefghijklmnop", `授权码：${MASK}`],
    ["a label with a full-width space inside", "密\u3000码：Hunter#2024", `密\u3000码：${MASK}`],
    ["a token value label", "Token 值：Qx7mZp2L", `Token 值：${MASK}`],
    [
      "a wallet phrase",
      "助记词：abandon ability able about above absent absorb abstract absurd abuse access accident",
      `助记词：${MASK}`,
    ],
    ["a password after a Chinese comma", "数据库密码，Hunter#2024", `数据库密码，${MASK}`],
    ["a quoted key of ten characters", 'api_key: "Xk9mP2qL7w"', `api_key: "${MASK}"`],
    ["a quoted token of ten characters in JSON", '{"token": "a1b2c3d4e5"}', `{"token": "${MASK}"}`],
    // A label in a table's header masks its column.
    [
      "a password column of a table",
      "| 主机 | 密码 | Host |\n|---|---|---|\n| db1 | Hunter#2024 | 10.0.0.12 |\n| db2 | r00t | 10.0.0.13 |",
      `| 主机 | 密码 | Host |\n|---|---|---|\n| db1 | ${MASK} | 10.0.0.12 |\n| db2 | ${MASK} | 10.0.0.13 |`,
    ],
    [
      "a key column of a table",
      "| 服务 | API Key | 地址 |\n| :-- | :-- | :-- |\n| 支付 | k3yAbc | https://pay.example.com |",
      `| 服务 | API Key | 地址 |\n| :-- | :-- | :-- |\n| 支付 | ${MASK} | https://pay.example.com |`,
    ],
    // Credentials as tools and their files take them.
    ["a registry login of a package manager's file", "//registry.npmjs.org/:_auth=YWxpY2U6SHVudGVyIzIwMjQ=\nalways-auth=true", `//registry.npmjs.org/:_auth=${MASK}\nalways-auth=true`],
    ["a package manager's own login", "_auth = YWxpY2U6SHVudGVyIzIwMjQ=", `_auth = ${MASK}`],
    [
      "a package index token given to the upload tool",
      "twine upload -u __token__ -p pypi-AgEIcHlwaS5vcmcCJDg5ZjBhYjc0LTBiM2UtNDY1Mi1hNmE3LWQ1ZDk4YzI0ZWE5NAACKlszLCI0 dist/*",
      `twine upload -u __token__ -p ${MASK} dist/*`,
    ],
    ["a short password given to the upload tool", "twine upload -u alice --password Hunter2024 dist/*", `twine upload -u alice --password ${MASK} dist/*`],
    ["a password in a database login of user and password", "sqlplus scott/Tiger#2024@orcl", `sqlplus scott/${MASK}@orcl`],
    ["a password in a database login without its host", "sqlplus -s system/Manager1 @run.sql", `sqlplus -s system/${MASK} @run.sql`],
    ["a cookie given to the transfer tool", 'curl -b "SESSION=8f7d6e5c4b3a2918" https://a.example.com', `curl -b "${MASK}" https://a.example.com`],
    ["cookies given to the transfer tool by their long option", "curl --cookie 'sid=abc123; theme=dark' https://a.example.com", `curl --cookie '${MASK}' https://a.example.com`],
    ["a password in a login file line", "machine api.example.com login alice password Hunter#2024", `machine api.example.com login alice password ${MASK}`],
    ["a password in a login file over lines", "machine git.example.com\n  login bob\n  password s3cr3t", `machine git.example.com\n  login bob\n  password ${MASK}`],
    ["a password given to the container login", "docker login -u alice -p Hunter2024 registry.example.com", `docker login -u alice -p ${MASK} registry.example.com`],
    ["a password given to the container login by its long option", "podman login --password=Hunter2024 quay.io", `podman login --password=${MASK} quay.io`],
    ["a password in a database password file line", "db.example.com:5432:app:alice:Hunter#2024", `db.example.com:5432:app:alice:${MASK}`],
    ["a password in a database password file line of wildcards", "*:*:*:postgres:r00tpw", `*:*:*:postgres:${MASK}`],
    ["a password given to the share mapping", "net use Z: \\\\fs01\\share P@ssw0rd /user:CORP\\alice", `net use Z: \\\\fs01\\share ${MASK} /user:CORP\\alice`],
    ["a password given to the share mapping after the user", "net use \\\\fs01\\share /user:alice Hunter2024", `net use \\\\fs01\\share /user:alice ${MASK}`],
    ["a bank card's PIN", "银行卡 PIN 码：482913", `银行卡 PIN 码：${MASK}`],
    ["a card's check code", "CVV: 123，有效期 08/29", `CVV: ${MASK}，有效期 08/29`],
    ["a passphrase of several words after its label", "密码：correct horse battery staple", `密码：${MASK}`],
    ["a passphrase of several words before a remark", "备份密码：purple monkey dishwasher，别外传", `备份密码：${MASK}，别外传`],
    ["a password that starts in Chinese", "Wi-Fi 密码：家里Wifi2024", `Wi-Fi 密码：${MASK}`],
    [
      "a key wrapped over two lines after its label",
      "AWS_SECRET_ACCESS_KEY=wJalrXUtnFEMI/K7MDENG\n/bPxRfiCYzEXAMPLEKEY9\nAWS_REGION=us-east-1",
      `AWS_SECRET_ACCESS_KEY=${MASK}\n${MASK}\nAWS_REGION=us-east-1`,
    ],
    ["a key whose next line is a setting", "API_KEY=a8f3k29dkq0z7x6c5v4b\nDEBUG=true", `API_KEY=${MASK}\nDEBUG=true`],
    ["a key whose next line is a word", "token: a8f3k29dkq0z7x6c5v4b\nSettings", `token: ${MASK}\nSettings`],
    ["a key on the line after its label", "AWS_SECRET_ACCESS_KEY=\nwJalrXUtnFEMI7K7MDENGbPxRfiCY", `AWS_SECRET_ACCESS_KEY=\n${MASK}`],
    [
      "a vendor's key id and secret as one pair",
      "七牛 AK/SK：Qx7mZp2Lw9Rt4Ks8Vn3B / aB3dE5fG7hJ9kL1mN3pQ5rS7tU9vW1xY3zA5bC7",
      `七牛 AK/SK：${MASK}`,
    ],
    ["a cloud secret after its short label", "AK: HPUAZ7QK3M9X2LBV8WTR\nSK: k3Lm7Qp2Rt9Zx8Vn4Bw6Yc1Df5Gh0Jj2Kk4Mm6Nn", `AK: ${MASK}\nSK: ${MASK}`],
    [
      "a model platform key of a search company with a mixed-case secret",
      "用 bce-v3/ALTAK-nSRJLyFvBrTt1mOMqRqCZ/7fB2c9D4e1A8b3C6d5E0f9a2B7c4D1e8F3a6b5 调用",
      `用 ${MASK} 调用`,
    ],
    [
      "a table pasted after text on its header line",
      "账号如下：| 主机 | 密码 | 备注 |\n|---|---|---|\n| db1 | Hunter#2024 | 主库 |",
      `账号如下：| 主机 | 密码 | 备注 |\n|---|---|---|\n| db1 | ${MASK} | 主库 |`,
    ],
    [
      "a table pasted after a label on its header line",
      "数据库密码见下表 | 主机 | 密码 |\n| --- | --- |\n| db1 | r00t-x |",
      `数据库密码见下表 | 主机 | 密码 |\n| --- | --- |\n| db1 | ${MASK} |`,
    ],
  ])("masks %s", (_name, text, masked) => {
    expect(maskSensitive(text)).toBe(masked);
  });

  it.each(["主机密码（测试环境）", "Redis 密码", "API密钥", "Password (prod)", "AK/SK", "口令 / Passphrase", "Root user password", "账号和密码", "Access Token（只读）"])(
    "masks the column under the label %s",
    (label) => {
      const table = (values: string[]) => `| 服务 | ${label} | 备注 |\n|---|---|---|\n| 支付 | ${values[0]} | 主库 |\n| 缓存 | ${values[1]} | 从库 |`;
      expect(maskSensitive(table(["Hunter#2024", "two words"]))).toBe(table([MASK, MASK]));
    },
  );

  it.each(["密码强度", "Token 数", "Tokens", "主键", "Key", "密码学（选修）", "Password policy"])("keeps the column under the label %s", (label) => {
    const table = `| ${label} | 说明 |\n|---|---|\n| 1024 | 强 |\n| abc | 弱 |`;
    expect(maskSensitive(table)).toBe(table);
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
    ["a plain quoted value after a key word", '"key": "value", "token_type": "bearer", "tokenType": "Bearer"'],
    ["a database client that asks for the password", "mysql -u root -p app"],
    ["commands that take the password from the shell", "curl -u $USER:$TOKEN https://a.example.com; sshpass -p \"$PASS\" ssh host"],
    ["prose about cookies and phrases", "Cookie 设置说明：见文档；助记词是一组英文单词"],
    ["a digest without a label", "md5 a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d6 校验通过"],
    ["a request id header", "X-Request-Id: 12345\nContent-Type: application/json"],
    ["a table whose column is only called a key", "| 主键 | 类型 |\n|---|---|\n| user_id | int |"],
    ["a table of fields that describes a password column", "| 字段 | 类型 |\n|---|---|\n| password | string |"],
    ["a database client that logs in as the system", "sqlplus / as sysdba"],
    ["a container run that publishes a port", "docker run -p 8080:80 nginx"],
    ["a share mapping removed", "net use Z: /delete"],
    ["a pin of a board", "pin: 13, PIN_MODE=OUTPUT"],
    ["a rule about a password that starts in Chinese", "密码：至少8位，区分大小写"],
    ["a label followed by prose in Chinese with a name", "密码：使用MD5加密"],
    ["a line of times", "10:30:45:12:00"],
    ["a password column that holds no values", "| 用户 | 密码 |\n|---|---|\n| admin | — |\n| guest |  |"],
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

  it.each([
    ["a program's name", "curl mysql sshpass ".repeat(40_000)],
    ["the start of an address", "a://b:".repeat(100_000)],
    ["a table's rows", `| 密码 | 备注 |\n|---|---|\n${"| x | y |\n".repeat(50_000)}`],
  ])("reads a long run of %s in one pass", (_name, text) => {
    // Looked for from every start to the end of the run, these took minutes.
    expect(maskSensitive(text).length).toBeGreaterThan(0);
  });
});
