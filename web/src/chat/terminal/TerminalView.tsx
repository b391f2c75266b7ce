// One tab's terminal: the emulator in the tab's area, its socket to the server's
// shell, sizing and theming. Opened once per tab; the conversation in effect then
// stays with the connection.

import { FitAddon } from "@xterm/addon-fit";
import { Terminal } from "@xterm/xterm";
import "@xterm/xterm/css/xterm.css";
import { useEffect, useRef } from "react";
import { cn } from "../../shared/cn";
import { isTerminalShortcut } from "../useChatShortcuts";
import { terminalSocketUrl } from "./terminalAddress";
import { flowFrame, inputFrame, inputRefusedText, resizeFrame, SESSION_ENDED_TEXT, startFailedText, startFailureOf } from "./terminalFrames";
import { INPUT_QUEUE_LIMIT, inputFits, inputPieces, outputFlow } from "./terminalFlow";
import { LOADED_FONT, pageTheme, TERMINAL_FONT_SIZE, TERMINAL_OPTIONS } from "./terminalTheme";

const RESIZE_PAUSE_MS = 100;
const FONT_FAILED = "[terminal] JetBrains Mono 加载失败，继续使用系统等宽字体";

interface Session {
  terminal: Terminal;
  fit(): void;
}

const hasSize = (element: HTMLElement) => element.clientWidth > 0 && element.clientHeight > 0;

function openSession(area: HTMLElement, threadId: string | null): { session: Session; close(): void } {
  const terminal = new Terminal({ ...TERMINAL_OPTIONS, theme: pageTheme() });
  const fitAddon = new FitAddon();
  terminal.loadAddon(fitAddon);
  terminal.open(area);
  // The panel's own shortcut is left to the page rather than sent to the shell.
  terminal.attachCustomKeyEventHandler((event) => !isTerminalShortcut(event));
  const fit = () => {
    if (hasSize(area)) fitAddon.fit();
  };
  fit();
  let closed = false;

  const socket = new WebSocket(terminalSocketUrl(threadId));
  socket.binaryType = "arraybuffer";
  const sendResize = () => {
    if (socket.readyState === WebSocket.OPEN) socket.send(resizeFrame(terminal.cols, terminal.rows));
  };
  socket.onopen = sendResize;
  const flow = outputFlow((pause) => {
    if (socket.readyState === WebSocket.OPEN) socket.send(flowFrame(pause));
  });
  socket.onmessage = (event: MessageEvent<ArrayBuffer | string>) => {
    if (typeof event.data !== "string") {
      const bytes = event.data.byteLength;
      flow.received(bytes);
      return terminal.write(new Uint8Array(event.data), () => flow.parsed(bytes));
    }
    const failure = startFailureOf(event.data);
    if (failure !== null) terminal.write(startFailedText(failure));
  };
  socket.onclose = () => {
    if (!closed) terminal.write(SESSION_ENDED_TEXT);
  };
  const input = terminal.onData((data) => {
    if (socket.readyState !== WebSocket.OPEN) return;
    if (!inputFits(socket.bufferedAmount, data.length)) return terminal.write(inputRefusedText(INPUT_QUEUE_LIMIT >> 20));
    for (const piece of inputPieces(data)) socket.send(inputFrame(piece));
  });

  document.fonts.load(`400 ${TERMINAL_FONT_SIZE}px "${LOADED_FONT}"`).then(
    () => {
      if (closed || !hasSize(area)) return;
      terminal.refresh(0, terminal.rows - 1);
      fit();
      sendResize();
    },
    () => console.warn(FONT_FAILED),
  );

  const themeWatch = new MutationObserver(() => (terminal.options.theme = pageTheme()));
  themeWatch.observe(document.documentElement, { attributes: true, attributeFilter: ["data-theme"] });
  let pendingResize: ReturnType<typeof setTimeout> | undefined;
  const sizeWatch = new ResizeObserver(() => {
    clearTimeout(pendingResize);
    pendingResize = setTimeout(() => {
      if (!hasSize(area)) return;
      fit();
      sendResize();
    }, RESIZE_PAUSE_MS);
  });
  sizeWatch.observe(area);

  return {
    session: { terminal, fit },
    close() {
      closed = true;
      input.dispose();
      themeWatch.disconnect();
      sizeWatch.disconnect();
      clearTimeout(pendingResize);
      socket.close();
      terminal.dispose();
    },
  };
}

interface TerminalViewProps {
  tabId: string;
  title: string;
  threadId: string | null;
  active: boolean;
}

export function TerminalView({ tabId, title, threadId, active }: TerminalViewProps) {
  const area = useRef<HTMLDivElement>(null);
  const session = useRef<Session | null>(null);
  const openedFor = useRef(threadId);

  useEffect(() => {
    const opened = openSession(area.current!, openedFor.current);
    session.current = opened.session;
    return () => {
      session.current = null;
      opened.close();
    };
  }, [tabId]);

  useEffect(() => {
    if (!active || !session.current) return;
    session.current.fit();
    session.current.terminal.focus();
  }, [active]);

  return (
    <div role="tabpanel" aria-label={title} data-terminal-tab={tabId} className={cn("absolute inset-0 px-3 py-1.5", !active && "hidden")}>
      <div ref={area} className="h-full w-full" />
    </div>
  );
}
