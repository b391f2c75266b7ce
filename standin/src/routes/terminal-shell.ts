// A shell on a pseudo-terminal, run through Python's pty module: the relay copies the
// page's input to the terminal and the terminal's output back, and applies sizes
// that arrive on a control pipe as "cols rows" lines. When the relay's input or
// its control pipe closes, the shell gets a hang-up. Each direction holds at most
// a bound in the relay, and the server stops reading the relay's output while the
// page is not taking it, so a program that prints without end waits for the page.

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
for fd in (master, 1):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)

# Neither direction holds more than a bound: the terminal is read only while
# the output waiting for the server is below it, and the server's input only
# while the input waiting for the terminal is. The rest waits in the pipes.
LIMIT = 1 << 20
pending = bytearray()
output = bytearray()
control = b""
shell_open = True

# The terminal hands over a few KiB per read; what it holds is gathered up to a
# larger piece, so that the server sends it in fewer and larger frames.
PIECE = 1 << 16

def read_terminal():
    """What the terminal holds now, up to PIECE bytes, and whether the shell's side is still open."""
    data = bytearray()
    while len(data) < PIECE:
        try:
            chunk = os.read(master, PIECE - len(data))
        except BlockingIOError:
            return data, True
        except OSError:
            return data, False
        if not chunk:
            return data, False
        data += chunk
    return data, True

def flush_output():
    """Writes what the server takes now; False once it is gone."""
    try:
        del output[:os.write(1, output)]
    except BlockingIOError:
        pass
    except OSError:
        return False
    return True

while shell_open or output:
    readers = [3]
    if shell_open and len(output) < LIMIT:
        readers.append(master)
    if len(pending) < LIMIT:
        readers.append(0)
    writers = [1] if output else []
    if shell_open and pending:
        writers.append(master)
    ready, writable, _ = select.select(readers, writers, [])
    if 1 in writable and not flush_output():
        break
    if master in writable:
        try:
            del pending[:os.write(master, pending)]
        except BlockingIOError:
            pass
    if master in ready:
        data, shell_open = read_terminal()
        output += data
    if 0 in ready:
        data = os.read(0, 65536)
        if not data:
            break
        pending += data
    if 3 in ready:
        data = os.read(3, 4096)
        if not data:
            # The server hung up, whatever is still waiting in either direction.
            break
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
  /** The input that `write` refused to take more of has gone on to the shell. */
  inputDrained(): void;
}

export interface TerminalShell {
  /** Passes input on; false when more should wait for `inputDrained`. */
  write(data: string): boolean;
  resize(cols: number, rows: number): void;
  /** Stops or restarts reading the shell's output; the shell waits while it is stopped. */
  holdOutput(hold: boolean): void;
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
  let hungUp = false;
  const finish = (failure: string | null) => {
    if (done) return;
    done = true;
    if (failure !== null) events.failed(failure);
    events.ended();
  };

  for (const stream of [relay.stdin, control]) stream.on("error", () => {});
  relay.stdin.on("drain", () => events.inputDrained());
  relay.stdout.on("data", (chunk: Buffer) => {
    sawOutput = true;
    events.output(chunk);
  });
  relay.stderr.setEncoding("utf8").on("data", (text: string) => (errorText += text));
  relay.on("error", (error) => finish(`无法启动终端：${error.message}`));
  relay.on("close", (code) => finish(code !== 0 && !sawOutput ? errorText.trim() || `终端进程退出（${code}）` : null));

  return {
    write: (data) => !relay.stdin.writable || relay.stdin.write(data),
    resize: (cols, rows) => void (control.writable && control.write(`${cols} ${rows}\n`)),
    // Once hung up, what is left of the output is read and dropped, so that the relay can end.
    holdOutput: (hold) => void (hold && !hungUp ? relay.stdout.pause() : relay.stdout.resume()),
    close: () => {
      hungUp = true;
      relay.stdin.end();
      control.end();
      relay.stdout.resume();
    },
  };
}
