// Inside the shell: learn the server's port, route the page's requests there, wait for it.
import { invoke } from "../shell/core";
import { setApiBase } from "../api/apiBase";
import { waitForServer } from "./healthWait";
import { installEventSourceWrapper, installFetchWrapper } from "./requestWrappers";

function isPort(value: unknown): value is number {
  return Number.isInteger(value) && (value as number) >= 1 && (value as number) <= 65535;
}

/** Never throws: without a port the page keeps relative addresses. */
export async function connectServer(): Promise<void> {
  try {
    const port = await invoke<unknown>("get_api_port");
    if (!isPort(port)) throw new Error(`the shell answered no port: ${JSON.stringify(port)}`);
    const apiBase = `http://127.0.0.1:${port}`;
    setApiBase(apiBase);
    installFetchWrapper(apiBase);
    installEventSourceWrapper(apiBase);
    console.info(`[main] API base ${apiBase}`);
    await waitForServer();
  } catch (error) {
    console.error("解析 API 端口失败：", error);
  }
}
