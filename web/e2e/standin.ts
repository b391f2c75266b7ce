// The stand-in server for browser tests: one per worker, on a free port, with its control routes.
import { spawn, type ChildProcess } from "node:child_process";
import { existsSync } from "node:fs";
import { createServer } from "node:net";
import { fileURLToPath } from "node:url";

const serverScript = fileURLToPath(new URL("../../standin/dist/korvel-server.js", import.meta.url));

/** The terminal's shell in tests: bash without the user's start-up files, whatever they do. */
export const TEST_TERMINAL_SHELL = "bash --norc --noprofile";

export interface LoggedRequest {
  method: string;
  path: string;
  status: number;
  ms: number;
}

export interface Script {
  route: string;
  method?: string;
  status?: number;
  delayMs?: number;
  body?: unknown;
  times?: number;
}

/** A port nobody listens on right now. */
export function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const address = probe.address();
      probe.close(() => (typeof address === "object" && address ? resolve(address.port) : reject(new Error("no port"))));
    });
  });
}

export class Standin {
  private constructor(
    private readonly child: ChildProcess,
    readonly port: number,
  ) {}

  get url(): string {
    return `http://127.0.0.1:${this.port}`;
  }

  /** Starts the stand-in, allowing calls from pages of `pageOrigins`. */
  static async start(pageOrigins: readonly string[]): Promise<Standin> {
    if (!existsSync(serverScript)) throw new Error("standin/dist is missing: run `npm run build` in standin/ first");
    const port = await freePort();
    const child = spawn(process.execPath, [serverScript], {
      env: {
        ...process.env,
        KORVEL_PORT: String(port),
        KORVEL_STANDIN_ORIGINS: pageOrigins.join(","),
        KORVEL_STANDIN_CONTROL: "1",
        KORVEL_TERMINAL_SHELL: TEST_TERMINAL_SHELL,
      },
      stdio: ["ignore", "pipe", "inherit"],
    });
    await new Promise<void>((resolve, reject) => {
      let output = "";
      child.once("exit", (code) => reject(new Error(`the stand-in exited with ${code}: ${output}`)));
      child.stdout!.setEncoding("utf8").on("data", (chunk: string) => {
        output += chunk;
        if (/^READY$/m.test(output)) resolve();
      });
    });
    child.removeAllListeners("exit");
    return new Standin(child, port);
  }

  async stop(): Promise<void> {
    if (this.child.exitCode !== null) return;
    const exited = new Promise((resolve) => this.child.once("exit", resolve));
    this.child.kill("SIGTERM");
    await exited;
  }

  private async control(method: string, path: string, body?: unknown): Promise<unknown> {
    const response = await fetch(this.url + path, {
      method,
      headers: body === undefined ? {} : { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${await response.text()}`);
    return response.json();
  }

  reset(): Promise<unknown> {
    return this.control("POST", "/__control/reset");
  }

  script(script: Script): Promise<unknown> {
    return this.control("POST", "/__control/script", script);
  }

  /** Holds a stream of the given name at every event, steps it by one event, or lets it run. */
  stream(name: string, action: "hold" | "step" | "release"): Promise<unknown> {
    return this.control("POST", "/__control/stream", { name, action });
  }

  async log(): Promise<LoggedRequest[]> {
    return ((await this.control("GET", "/__control/log")) as { items: LoggedRequest[] }).items;
  }

  setSetting(key: string, value: string): Promise<unknown> {
    return this.control("PUT", `/api/settings/${encodeURIComponent(key)}`, { value });
  }
}
