// Answers of the article-writing assistant: an article between "<wechat_article>"
// tags with "<wechat_image>" picture markers, streamed in small pieces. A tag in
// the message picks one.

import { chunksOf } from "./chunks";
import type { AgentEvent } from "./events";
import type { AgentContext, Scenario } from "./scenario";

const COVER = "<wechat_image>清晨的城市天际线，柔和的金色阳光，扁平插画风格</wechat_image>";
const DESK = "<wechat_image>\n  一张整洁的书桌，笔记本电脑旁放着一杯咖啡，水彩风格\n</wechat_image>";

const intro = ["# 远程办公的三个好习惯", "", COVER, "", "远程办公已经成为很多团队的日常。**保持节奏**比什么都重要。"];
const habits = [
  "## 一、固定的开工仪式",
  "",
  "> 每天同一时间打开电脑，告诉自己：开始工作了。",
  "",
  "- 换上出门的衣服",
  "- 写下今天最重要的三件事",
  "",
  DESK,
  "",
  "## 二、清楚的沟通",
  "",
  "用 `@提及` 代替私聊，让信息留在团队频道里。更多技巧见 [团队手册](https://example.com/handbook)。",
  "",
  "```bash",
  "echo 今日计划 >> plan.md",
  "```",
];
const closing = ["", "## 三、按时收工", "", "到点就合上电脑，*明天见*。"];

const ARTICLES = {
  full: [...intro, "", ...habits, ...closing].join("\n"),
  /** The same article without the desk picture. */
  revised: [...intro, "", ...habits.filter((line) => line !== DESK), ...closing].join("\n"),
  /** Raw HTML and a script in the text, which the page must not run. */
  unsafe: [
    "# 安全测试",
    "",
    '<script>window.__articleScriptRan = true</script><img src="x" onerror="window.__articleScriptRan = true">',
    "",
    "<b>原样显示</b>的文字，[危险链接](javascript:alert(1))。",
  ].join("\n"),
};

function article(text: string): Scenario {
  return async function* (context: AgentContext): AsyncGenerator<AgentEvent> {
    yield { type: "turn_start", num: 1 };
    for (const content of chunksOf(`好的，文章如下：\n\n<wechat_article>\n${text}\n</wechat_article>\n\n需要调整请告诉我。`, 12)) {
      await context.pause(25);
      yield { type: "text", content };
    }
  };
}

export const ARTICLE_SCENARIOS: ReadonlyArray<readonly [RegExp, () => Scenario]> = [
  [/#article-revised\b/, () => article(ARTICLES.revised)],
  [/#article-unsafe\b/, () => article(ARTICLES.unsafe)],
  [/#article\b/, () => article(ARTICLES.full)],
];
