import { fail, ok, type Result } from "./result";

export interface ServerConfig {
  port: number;
  host: string;
  dataDir: string;
  /** The process whose end ends this server; null when nobody is watched. */
  parentPid: number | null;
  /** Origins allowed in addition to the shell's: the development server's when asked for, and the tests'. */
  extraOrigins: string[];
  /** Whether the test control routes under /__control/ answer. */
  controlEnabled: boolean;
  /** The program the terminal starts, then its arguments. */
  terminalShell: string[];
}

const DECIMAL = /^[0-9]+$/;

/** The front end's development server (Vite), trusted only with KORVEL_DEV_ORIGINS=1. */
export const DEV_SERVER_ORIGINS = ["http://localhost:5173", "http://127.0.0.1:5173"];

function readPort(text: string | undefined): Result<number> {
  if (text === undefined || text === "") return fail("KORVEL_PORT is not set");
  const port = DECIMAL.test(text) ? Number(text) : NaN;
  if (!(port >= 1 && port <= 65535)) return fail(`KORVEL_PORT is not a port number: ${text}`);
  return ok(port);
}

function readParentPid(text: string | undefined): Result<number | null> {
  if (text === undefined || text === "") return ok(null);
  const pid = DECIMAL.test(text) ? Number(text) : NaN;
  if (!(pid >= 1 && Number.isSafeInteger(pid))) return fail(`KORVEL_PARENT_PID is not a process id: ${text}`);
  return ok(pid);
}

function readOriginList(text: string | undefined): string[] {
  return (text ?? "")
    .split(",")
    .map((origin) => origin.trim())
    .filter((origin) => origin !== "");
}

/** KORVEL_TERMINAL_SHELL's words when it has any, else the user's own shell. */
function readTerminalShell(env: NodeJS.ProcessEnv): string[] {
  const words = (env.KORVEL_TERMINAL_SHELL ?? "").split(/\s+/).filter((word) => word !== "");
  return words.length > 0 ? words : [env.SHELL || "/bin/bash"];
}

export function readConfig(env: NodeJS.ProcessEnv): Result<ServerConfig> {
  const port = readPort(env.KORVEL_PORT);
  if (!port.ok) return port;
  const parentPid = readParentPid(env.KORVEL_PARENT_PID);
  if (!parentPid.ok) return parentPid;
  return ok({
    port: port.value,
    host: env.KORVEL_HOST || "127.0.0.1",
    dataDir: env.KORVEL_DATA_DIR ?? "",
    parentPid: parentPid.value,
    extraOrigins: [...(env.KORVEL_DEV_ORIGINS === "1" ? DEV_SERVER_ORIGINS : []), ...readOriginList(env.KORVEL_STANDIN_ORIGINS)],
    controlEnabled: env.KORVEL_STANDIN_CONTROL === "1",
    terminalShell: readTerminalShell(env),
  });
}
