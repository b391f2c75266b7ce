// Sharing a conversation as a picture: the selection, the bar, the picture and its masking.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { answers, composer, finishedAnswers, openChat, seedConversation, sendOnServer, userBubbles } from "./chat-helpers";
import type { Standin } from "./standin";

const PLANTED_KEY = "sk-proj-Zx81Qw92Er03Ty45Ui67";
const checkBoxes = (page: Page) => page.getByRole("checkbox", { name: /选择这条消息/ });
const bar = (page: Page) => page.locator("[data-share-bar]");

/** Opens a conversation of two questions and their answers, held by the server: nothing is typed, so a busy machine cannot lose a keystroke. */
async function twoTurns(page: Page, standin: Standin): Promise<void> {
  const thread = await seedConversation(standin, "分享对话", 0);
  await sendOnServer(standin, thread, `第一问：我的密钥是 ${PLANTED_KEY}，写信给 li.wei@example.com`);
  await sendOnServer(standin, thread, "第二问");
  await openChat(page, `/c/${thread}`);
  await expect(finishedAnswers(page)).toHaveCount(2);
}

async function shareFrom(page: Page, answerIndex: number): Promise<void> {
  const answer = answers(page).nth(answerIndex);
  await answer.hover();
  await answer.getByRole("button", { name: "分享消息图片" }).click();
}

interface SeenCard {
  text: string;
  width: number;
}

/** The card is in the page only while the picture is made: keep its text and width as it comes in. */
async function watchCard(page: Page): Promise<() => Promise<SeenCard | undefined>> {
  await page.evaluate(() => {
    new MutationObserver((changes) => {
      for (const change of changes)
        for (const node of change.addedNodes)
          if (node instanceof HTMLElement && node.hasAttribute("data-share-card"))
            (window as { shareCard?: SeenCard }).shareCard = { text: node.textContent ?? "", width: node.getBoundingClientRect().width };
    }).observe(document.body, { childList: true });
  });
  return () => page.evaluate(() => (window as { shareCard?: SeenCard }).shareCard);
}

/** Opens a conversation whose answer shows `text` as written, and shares that answer alone. */
async function shareEchoedAnswer(page: Page, standin: Standin, text: string): Promise<void> {
  const thread = await seedConversation(standin, "分享图片", 0);
  await sendOnServer(standin, thread, `#echo ${text}`);
  await openChat(page, `/c/${thread}`);
  await expect(finishedAnswers(page)).toHaveCount(1);
  await shareFrom(page, 0);
  await expect(bar(page)).toContainText("已选 2 条消息");
  await checkBoxes(page).nth(0).click();
  await expect(bar(page)).toContainText("已选 1 条消息");
}

const generatedPicture = async (page: Page, timeout = 20_000) => {
  await bar(page).getByRole("button", { name: "生成图片" }).click();
  const preview = page.getByRole("img", { name: "分享图片预览" });
  await expect(preview).toBeVisible({ timeout });
  return preview.evaluate(async (image: HTMLImageElement) => {
    await image.decode();
    return { width: image.naturalWidth, height: image.naturalHeight };
  });
};

test("sharing from an answer selects it and the user message before it; the bar replaces the composer; Escape leaves", async ({ page, standin }) => {
  await twoTurns(page, standin);
  await shareFrom(page, 1);
  await expect(bar(page)).toContainText("分享对话");
  await expect(bar(page)).toContainText("已选 2 条消息");
  await expect(bar(page)).toContainText("生成图片会自动脱敏敏感信息");
  await expect(composer(page)).toBeHidden();
  await expect(page.getByRole("button", { name: "分享消息图片" })).toHaveCount(0);
  const checked = page.getByRole("checkbox", { checked: true });
  await expect(checked).toHaveCount(2);
  await expect(userBubbles(page).nth(1)).toHaveAttribute("data-share-selected", "true");

  // A click on the message itself toggles it; the check box names the next step.
  await userBubbles(page).nth(0).click();
  await expect(bar(page)).toContainText("已选 3 条消息");
  await expect(checkBoxes(page).nth(0)).toHaveAccessibleName("取消选择这条消息");
  await bar(page).getByRole("button", { name: "全选消息" }).click();
  await expect(bar(page)).toContainText("已选 4 条消息");

  await page.keyboard.press("Escape");
  await expect(bar(page)).toHaveCount(0);
  await expect(composer(page)).toBeVisible();
  await expect(checkBoxes(page)).toHaveCount(0);
});

test("the picture is a non-blank PNG of a card whose text no longer holds the planted key; a new selection asks to generate again; download saves it", async ({ page, standin }) => {
  await page.addInitScript(() => {
    // The browser's save picker needs a person at the keyboard; the download link is used instead.
    delete (window as { showSaveFilePicker?: unknown }).showSaveFilePicker;
  });
  await twoTurns(page, standin);
  const card = await watchCard(page);
  await shareFrom(page, 0);
  await expect(bar(page)).toContainText("已选 2 条消息");
  await bar(page).getByRole("button", { name: "生成图片" }).click();
  const preview = page.getByRole("img", { name: "分享图片预览" });
  await expect(preview).toBeVisible();

  const cardText = (await card())?.text ?? "";
  expect(cardText).toContain("第一问：我的密钥是");
  expect(cardText).toContain("Korvel");
  expect(cardText).not.toContain(PLANTED_KEY);
  expect(cardText).not.toContain("li.wei@example.com");

  const picture = await preview.evaluate(async (image: HTMLImageElement) => {
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext("2d")!;
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set<number>();
    for (let i = 0; i < data.length; i += 4 * 97) colours.add((data[i]! << 16) | (data[i + 1]! << 8) | data[i + 2]!);
    return { src: image.src.slice(0, 22), width: image.naturalWidth, colours: colours.size };
  });
  expect(picture.src).toBe("data:image/png;base64,");
  expect(picture.width).toBeGreaterThan(600);
  expect(picture.colours).toBeGreaterThan(3);

  await page.getByRole("button", { name: "关闭" }).click();
  await expect(bar(page).getByRole("button", { name: "查看图片" })).toBeVisible();
  await checkBoxes(page).nth(2).click();
  await expect(bar(page).getByRole("button", { name: "生成图片" })).toBeVisible();

  const [file] = await Promise.all([page.waitForEvent("download"), bar(page).getByRole("button", { name: "下载到本地" }).click()]);
  expect(file.suggestedFilename()).toMatch(/^korvel-\d{8}-\d{6}\.png$/);
  await expect(bar(page).getByRole("button", { name: "已下载" })).toBeVisible();
});

test("with nothing selected both buttons wait", async ({ page, standin }) => {
  await twoTurns(page, standin);
  await shareFrom(page, 0);
  const checked = page.getByRole("checkbox", { checked: true });
  await expect(checked).toHaveCount(2);
  await checked.first().click();
  await expect(checked).toHaveCount(1);
  await checked.first().click();
  await expect(bar(page)).toContainText("已选 0 条消息");
  await expect(bar(page).getByRole("button", { name: "生成图片" })).toBeDisabled();
  await expect(bar(page).getByRole("button", { name: "下载到本地" })).toBeDisabled();
});

test("a visualization frame that never answers the snapshot request fails the picture with the not-rendered text", async ({ page, standin }) => {
  await twoTurns(page, standin);
  await answers(page).nth(0).evaluate((answer) => {
    const frame = document.createElement("iframe");
    frame.setAttribute("sandbox", "allow-scripts");
    frame.srcdoc = "<p>silent</p>";
    frame.style.cssText = "width:300px;height:120px";
    answer.append(frame);
  });
  await shareFrom(page, 0);
  await bar(page).getByRole("button", { name: "生成图片" }).click();
  await expect(bar(page).getByRole("alert")).toHaveText("可视化尚未渲染完成，请稍后重试");
  await expect(bar(page).getByRole("button", { name: "生成图片" })).toBeEnabled();
  await expect(page.locator("[data-share-card]")).toHaveCount(0);
});

test("a secret split over highlighted code and over bold text is masked in the card", async ({ page, standin }) => {
  const inCode = "a8f3k29dkq0z7x6c5v4b";
  const inBold = "Qx7mZp2Lw9Rt4Ks8Vn3B";
  await shareEchoedAnswer(page, standin, `配置如下：\n\n\`\`\`python\nAPI_KEY = "${inCode}"\n\`\`\`\n\ntoken: **${inBold}**`);
  // In the page the key and its value lie in different nodes: the highlighter's spans, the bold text.
  const answer = answers(page).nth(0);
  await expect(answer.locator("pre .hljs-string")).toHaveText(`"${inCode}"`);
  await expect(answer.getByText(inBold, { exact: true })).toHaveCSS("font-weight", "600");
  const card = await watchCard(page);

  await generatedPicture(page);
  const text = (await card())?.text ?? "";
  expect(text).toContain("API_KEY = \"");
  expect(text).toContain("token: ");
  expect(text).not.toContain(inCode);
  expect(text).not.toContain(inBold);
});

test("a value in the cell or paragraph after its label, highlighted YAML and a key block in a code block are masked in the card", async ({ page, standin }) => {
  const inCell = "Tb7#Kq2Lm9";
  const inParagraph = "Rv4!Xw8Np3";
  const inYaml = "hunter2";
  const keyLines = ["b3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQAAAAAAAAABAAAAMwAAAAtzc2gtZW", "QyNTUxOQAAACB3Vn8LhZ0nQm4p7n2Y1R6bq8sTq0Cw9yY3aM2Yx1e5HgAAAJgxyzQy"];
  await shareEchoedAnswer(
    page,
    standin,
    [
      `| 项目 | 值 |\n| --- | --- |\n| 数据库密码 | ${inCell} |`,
      `管理员密码：\n\n${inParagraph}`,
      `\`\`\`yaml\ndb:\n  password: ${inYaml}\n\`\`\``,
      `\`\`\`\n-----BEGIN OPENSSH PRIVATE KEY-----\n${keyLines.join("\n")}\n-----END OPENSSH PRIVATE KEY-----\n\`\`\``,
    ].join("\n\n"),
  );
  // In the page each label and its value lie in blocks of their own, and the YAML is highlighted.
  const answer = answers(page).nth(0);
  await expect(answer.locator("td", { hasText: inCell })).toHaveText(inCell);
  await expect(answer.locator("p", { hasText: inParagraph })).toHaveText(inParagraph);
  await expect(answer.locator("pre .hljs-attr", { hasText: "password" })).toBeVisible();
  await expect(answer.locator("pre", { hasText: "BEGIN OPENSSH PRIVATE KEY" })).toContainText(keyLines[0]!);
  const card = await watchCard(page);

  await generatedPicture(page);
  const text = (await card())?.text ?? "";
  for (const label of ["数据库密码", "管理员密码：", "password:", "-----BEGIN OPENSSH PRIVATE KEY-----", "-----END OPENSSH PRIVATE KEY-----"]) expect(text).toContain(label);
  for (const secret of [inCell, inParagraph, inYaml, ...keyLines]) expect(text).not.toContain(secret);
});

test("a table whose header names the password masks that column and keeps the address beside it", async ({ page, standin }) => {
  const passwords = ["Hunter#2024", "r00t"];
  await shareEchoedAnswer(page, standin, `| 主机 | 密码 | Host |\n| --- | --- | --- |\n| db1 | ${passwords[0]} | 10.0.0.12 |\n| db2 | ${passwords[1]} | 10.0.0.13 |`);
  await expect(answers(page).nth(0).locator("th", { hasText: "密码" })).toBeVisible();
  const card = await watchCard(page);

  await generatedPicture(page);
  const text = (await card())?.text ?? "";
  for (const kept of ["主机", "密码", "Host", "db1", "10.0.0.12", "10.0.0.13"]) expect(text).toContain(kept);
  for (const secret of passwords) expect(text).not.toContain(secret);
});

test("a long table drawn in chunks has its columns under labels among other words masked, and so has a table pasted after text", async ({ page, standin }) => {
  const rows = 230;
  const redis = (i: number) => `Rd${i}x-Q7pz`;
  const passphrase = (i: number) => `violet lamp ${i} harbor`;
  const table = [
    "| 主机 | Redis 密码 | 口令 / Passphrase | 备注 |",
    "| --- | --- | --- | --- |",
    ...Array.from({ length: rows }, (_, i) => `| cache-${i} | ${redis(i)} | ${passphrase(i)} | 第 ${i} 台 |`),
  ].join("\n");
  const pasted = "账号如下：| 主机 | 主机密码（测试环境） |\n|---|---|\n| db-9 | Pasted#2024 |";
  await shareEchoedAnswer(page, standin, `${table}\n\n${pasted}`);
  const answer = answers(page).nth(0);
  // Drawn in chunks of rows, each its own body under the one head.
  await expect.poll(() => answer.locator("[data-long-table] tbody").count()).toBeGreaterThan(1);
  const card = await watchCard(page);

  await generatedPicture(page, 30_000);
  const text = (await card())?.text ?? "";
  for (const kept of ["Redis 密码", "口令 / Passphrase", "cache-0", `cache-${rows - 1}`, `第 ${rows - 1} 台`, "账号如下：", "db-9"]) expect(text).toContain(kept);
  for (const secret of [redis(0), redis(rows - 1), passphrase(0), passphrase(rows - 1), "Pasted#2024"]) expect(text).not.toContain(secret);
});

test("credentials in the shapes tools take them are masked in the card", async ({ page, standin }) => {
  const secrets = ["YWxpY2U6SHVudGVyIzIwMjQ=", "Tiger#2024", "8f7d6e5c4b3a2918", "Netrc#2024", "Dock3rPw", "Pgpass#2024", "P@ssw0rd", "482913", "家里Wifi2024", "wJalrXUtnFEMI/K7MDENG", "/bPxRfiCYzEXAMPLEKEY9"];
  const lines = [
    `//registry.npmjs.org/:_auth=${secrets[0]}`,
    `sqlplus scott/${secrets[1]}@orcl`,
    `curl -b "SESSION=${secrets[2]}" https://a.example.com`,
    `machine api.example.com login alice password ${secrets[3]}`,
    `docker login -u alice -p ${secrets[4]} registry.example.com`,
    `db.example.com:5432:app:alice:${secrets[5]}`,
    `net use Z: \\\\fs01\\share ${secrets[6]} /user:CORP\\alice`,
    `AWS_SECRET_ACCESS_KEY=${secrets[9]}`,
    secrets[10],
  ];
  await shareEchoedAnswer(page, standin, `\`\`\`text\n${lines.join("\n")}\n\`\`\`\n\n银行卡 PIN 码：${secrets[7]}\n\nWi-Fi 密码：${secrets[8]}`);
  await expect(answers(page).nth(0).locator("pre")).toContainText("sqlplus");
  const card = await watchCard(page);

  await generatedPicture(page);
  const text = (await card())?.text ?? "";
  for (const kept of ["sqlplus scott/", "machine api.example.com login alice password", "银行卡 PIN 码：", "Wi-Fi 密码："]) expect(text).toContain(kept);
  for (const secret of secrets) expect(text).not.toContain(secret);
});

test("a long answer is pictured whole, within 16 million pixels", async ({ page, standin }) => {
  const lines = 400;
  const code = Array.from({ length: lines }, (_, i) => `第 ${i + 1} 行`).join("\n");
  await shareEchoedAnswer(page, standin, `长代码：\n\n\`\`\`text\n${code}\n\`\`\`\n\n代码之后的一段话。`);
  const lineHeight = await answers(page).nth(0).locator("pre").evaluate((pre) => parseFloat(getComputedStyle(pre).lineHeight));
  const card = await watchCard(page);

  const picture = await generatedPicture(page, 30_000);
  const seen = await card();
  expect(seen).toBeDefined();
  // The card's height in page pixels, from the picture and the card's width.
  const height = (picture.height * seen!.width) / picture.width;
  expect(height).toBeGreaterThan(lines * lineHeight);
  // Each side may be rounded up by a pixel.
  expect(picture.width * picture.height).toBeLessThanOrEqual(16_000_000 + picture.width + picture.height);
});

test("an answer with an image that answers 404 still gives a picture", async ({ page, standin }) => {
  await page.route("**/images/missing-picture.png", (route) => route.fulfill({ status: 404, body: "" }));
  await shareEchoedAnswer(page, standin, "看这张图：\n\n![坏图](/images/missing-picture.png)\n\n图后的文字");
  const image = answers(page).nth(0).getByRole("img", { name: "坏图" });
  await expect(image).toHaveJSProperty("complete", true);
  await expect(image).toHaveJSProperty("naturalWidth", 0);
  const card = await watchCard(page);

  const picture = await generatedPicture(page);
  expect(picture.height).toBeGreaterThan(0);
  expect((await card())?.text).toContain("图后的文字");
  await expect(bar(page).getByRole("alert")).toHaveCount(0);
});
