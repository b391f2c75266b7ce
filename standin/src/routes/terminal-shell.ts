// A shell on a pseudo-terminal, run through Python's pty module: the relay copies the
// page's input to the terminal and the terminal's output back, and applies sizes
// that arrive on a control pipe as "cols rows" lines. When the relay's input
// closes, the shell gets a hang-up.

import { spawn } from "node:child_process";
import type { Writable } from "node:stream";

export const DEFAULT_COLS = 80;
export const DEFAULT_ROWS = 24;

const RELAY = String.raw`
import errno, fcntl, os, pty, select, shutil, signal, struct, sys, termios, time

cols, rows = int(sys.argv[1]), int(sys.argv[2])
command = sys.argv[3:]
program = shutil.which(command[0])
if program is None:
    sys.stderr.write("找不到 shell：" + command[0] + "\n")
    sys.exit(3)

pid, master = pty.fork()
if pid == 0:
    os.closerange(3, 1024)
    try:
        os.execv(program, command)
    except OSError as error:
        sys.stderr.write(str(error) + "\n")
    os._exit(127)

def resize(cols, rows):
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

resize(cols, rows)
fcntl.fcntl(master, fcntl.F_SETFL, fcntl.fcntl(master, fcntl.F_GETFL) | os.O_NONBLOCK)
pending = b""
control = b""
readers = [master, 0, 3]
while True:
    writers = [master] if pending else []
    ready, writable, _ = select.select(readers, writers, [])
    if master in writable:
        try:
            pending = pending[os.write(master, pending):]
        except BlockingIOError:
            pass
    if master in ready:
        try:
            data = os.read(master, 65536)
        except BlockingIOError:
            data = None
        except OSError:
            data = b""
        if data == b"":
            break
        if data:
            os.write(1, data)
    if 0 in ready:
        data = os.read(0, 65536)
        if not data:
            break
        pending += data
    if 3 in ready:
        data = os.read(3, 4096)
        if not data:
            readers.remove(3)
        control += data
        while b"\n" in control:
            line, control = control.split(b"\n", 1)
            cols, rows = (int(part) for part in line.split())
            resize(cols, rows)

try:
    os.killpg(pid, signal.SIGHUP)
except OSError:
    pass
for _ in range(50):
    if os.waitpid(pid, os.WNOHANG)[0] != 0:
        break
    time.sleep(0.02)
else:
    os.killpg(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
`;

export interface ShellEvents {
  output(chunk: Buffer): void;
  /** The shell could not start; `message` says why. */
  failed(message: string): void;
  ended(): void;
}

export interface TerminalShell {
  write(data: string): void;
  resize(cols: number, rows: number): void;
  /** Hangs up: the shell ends, then `ended` follows. */
  close(): void;
}

/** Starts `command` (a program, then its arguments) in `cwd` on a fresh pseudo-terminal of the default size. */
export function startShell(command: readonly string[], cwd: string, events: ShellEvents): TerminalShell {
  const relay = spawn("python3", ["-c", RELAY, String(DEFAULT_COLS), String(DEFAULT_ROWS), ...command], {
    cwd,
    env: { ...process.env, TERM: "xterm-256color", COLORTERM: "truecolor" },
    stdio: ["pipe", "pipe", "pipe", "pipe"],
  });
  const control = relay.stdio[3] as Writable;
  let sawOutput = false;
  let errorText = "";
  let done = false;
  const finish = (failure: string | null) => {
    if (done) return;
    done = true;
    if (failure !== null) events.failed(failure);
    events.ended();
  };

  for (const stream of [relay.stdin, control]) stream.on("error", () => {});
  relay.stdout.on("data", (chunk: Buffer) => {
    sawOutput = true;
    events.output(chunk);
  });
  relay.stderr.setEncoding("utf8").on("data", (text: string) => (errorText += text));
  relay.on("error", (error) => finish(`无法启动终端：${error.message}`));
  relay.on("close", (code) => finish(code !== 0 && !sawOutput ? errorText.trim() || `终端进程退出（${code}）` : null));

  return {
    write: (data) => void (relay.stdin.writable && relay.stdin.write(data)),
    resize: (cols, rows) => void (control.writable && control.write(`${cols} ${rows}\n`)),
    close: () => {
      relay.stdin.end();
      control.end();
    },
  };
}
