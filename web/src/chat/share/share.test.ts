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
  ])("leaves %s alone", (_name, text) => {
    expect(maskSensitive(text)).toBe(text);
  });
});
