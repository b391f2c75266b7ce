// Mounts the chat composer and the step renderer on their own, against the stand-in,
// so that browser tests can drive them.
import { useState } from "react";
import { createRoot } from "react-dom/client";
import "../../src/styles/index.css";
import { Composer } from "../../src/chat/composer/Composer";
import { ProcessedHeader } from "../../src/chat/steps/ProcessedHeader";
import { TurnGroup } from "../../src/chat/steps/TurnGroup";
import { useProcessedOpen } from "../../src/chat/steps/useProcessedOpen";
import { appStore } from "../../src/stores/appStore";
import { initTheme } from "../../src/theme/themeMode";
import type { ComposerOptions, StepsOptions } from "../composer-harness-api";

initTheme();
const root = createRoot(document.getElementById("root")!);
let current: Required<ComposerOptions> = { threadId: "t-1", isRunning: false, contextItems: [], quote: null };

function ComposerHost() {
  return (
    <div style={{ position: "absolute", bottom: 0, left: 0, right: 0, maxWidth: 760, margin: "0 auto" }}>
      <Composer
        threadId={current.threadId}
        placeholder={current.isRunning ? "回车加入队列，生成结束后自动发送…" : "聊点什么…"}
        isRunning={current.isRunning}
        isDisabled={current.isRunning}
        quote={current.quote}
        setQuote={(quote) => {
          window.composerHarness.quoteCleared++;
          window.composerHarness.update({ quote });
        }}
        contextItems={current.contextItems}
        onSend={async (text, attachments) => {
          window.composerHarness.sent.push({ via: "send", text, attachments });
          return window.composerHarness.sendAnswers.shift() ?? true;
        }}
        onQueue={(text, attachments) => {
          window.composerHarness.sent.push({ via: "queue", text, attachments });
          return window.composerHarness.sendAnswers.shift() ?? true;
        }}
        onCancel={() => undefined}
      />
    </div>
  );
}

function StepsHost({ items, live = false, elapsedMs = 4_000 }: StepsOptions) {
  const [open, toggle] = useProcessedOpen(true);
  const [startedAt] = useState(() => Date.now() - elapsedMs);
  return (
    <div style={{ padding: 24, maxWidth: 760 }}>
      <ProcessedHeader elapsedMs={elapsedMs} startedAt={startedAt} live={live} turnCount={1} currentActivity={null} open={open} onToggle={toggle} />
      <TurnGroup turnNum={1} showTurnLabel={false} items={items} blocks={[]} ask={null} open={open} />
    </div>
  );
}

window.composerHarness = {
  async mountComposer(options = {}) {
    current = { ...current, ...options };
    await appStore.loadModels();
    root.render(<ComposerHost />);
  },
  update(options) {
    current = { ...current, ...options };
    root.render(<ComposerHost />);
  },
  sendAnswers: [],
  sent: [],
  quoteCleared: 0,
  mountSteps(options) {
    root.render(<StepsHost {...options} />);
  },
  appState: () => {
    const { view, adminMenu, currentModel } = appStore.getState();
    return { view, adminMenu, currentModel };
  },
  prefill(text) {
    window.dispatchEvent(new CustomEvent("composer-prefill", { detail: { text } }));
  },
};
