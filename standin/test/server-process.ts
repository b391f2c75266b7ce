import { spawn, type ChildProcess } from "node:child_process";
import { request, type IncomingHttpHeaders } from "node:http";
import { createServer } from "node:net";
import { resolve } from "node:path";

const READY_LIMIT_MS = 10_000;

/** The terminal's shell in tests: bash without the user's start-up files, whatever they do. */
export const TEST_TERMINAL_SHELL = "bash --norc --noprofile";

/** The built bundle; the tests run from dist/test/. */
export const SERVER_BUNDLE = resolve(__dirname, "../korvel-server.js");

export function freePort(): Promise<number> {
  return new Promise((done, reject) => {
    const probe = createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const address = probe.address();
      probe.close(() => (typeof address === "object" && address ? done(address.port) : reject(new Error("no port"))));
    });
  });
}

export interface RunningServer {
  port: number;
  process: ChildProcess;
  stdout(): string;
  /** Resolves once the standard output so far matches the pattern. */
  outputMatching(pattern: RegExp): Promise<void>;
  /** Resolves with the exit code once the server has ended. */
  exited: Promise<number | null>;
  stop(): Promise<void>;
}

/** Starts the bundle with the given environment (over a free port and this process as parent) and waits for READY. */
export async function startServer(env: Record<string, string> = {}): Promise<RunningServer> {
  const port = await freePort();
  const child = spawn(process.execPath, [SERVER_BUNDLE], {
    env: {
      PATH: process.env.PATH,
      KORVEL_PORT: String(port),
      KORVEL_PARENT_PID: String(process.pid),
      KORVEL_TERMINAL_SHELL: TEST_TERMINAL_SHELL,
      ...env,
    },
    stdio: ["ignore", "pipe", "pipe"],
  });
  let stdout = "";
  let stderr = "";
  child.stdout.setEncoding("utf8").on("data", (text: string) => (stdout += text));
  child.stderr.setEncoding("utf8").on("data", (text: string) => (stderr += text));
  const exited = new Promise<number | null>((done) => child.once("exit", (code) => done(code)));

  const outputMatching = (pattern: RegExp) =>
    new Promise<void>((found) => {
      const check = () => {
        if (!pattern.test(stdout)) return;
        child.stdout.off("data", check);
        found();
      };
      child.stdout.on("data", check);
      check();
    });

  await new Promise<void>((ready, reject) => {
    void outputMatching(/^READY$/m).then(ready);
    void exited.then((code) => reject(new Error(`server exited (${code}) before READY: ${stderr}`)));
    setTimeout(() => reject(new Error(`no READY within ${READY_LIMIT_MS} ms: ${stderr}`)), READY_LIMIT_MS).unref();
  });

  return {
    port,
    process: child,
    stdout: () => stdout,
    outputMatching,
    exited,
    stop: async () => {
      if (child.exitCode === null) child.kill();
      await exited;
    },
  };
}

export interface Answer {
  status: number;
  reason: string;
  headers: IncomingHttpHeaders;
  body: string;
}

export interface CallOptions {
  headers?: Record<string, string>;
  /** Sent as a JSON body with its Content-Type. */
  json?: unknown;
  /** Sent as it is, with the headers given. */
  body?: string;
}

export function call(port: number, method: string, path: string, options: CallOptions = {}): Promise<Answer> {
  const payload = options.json === undefined ? options.body : JSON.stringify(options.json);
  const headers = { ...options.headers, ...(options.json === undefined ? {} : { "Content-Type": "application/json" }) };
  return new Promise((done, reject) => {
    const req = request({ host: "127.0.0.1", port, method, path, headers, agent: false }, (res) => {
      let body = "";
      res.setEncoding("utf8").on("data", (text: string) => (body += text));
      res.on("end", () =>
        done({ status: res.statusCode ?? 0, reason: res.statusMessage ?? "", headers: res.headers, body }),
      );
    });
    req.on("error", reject);
    req.end(payload);
  });
}

/** A JSON call: the body sent as JSON, the answer's status and its parsed body (null when empty). */
export async function callJson(
  port: number,
  method: string,
  path: string,
  body?: unknown,
): Promise<{ status: number; body: any }> {
  const answer = await call(port, method, path, body === undefined ? {} : { json: body });
  return { status: answer.status, body: answer.body === "" ? null : JSON.parse(answer.body) };
}
