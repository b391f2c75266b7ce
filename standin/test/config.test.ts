import assert from "node:assert/strict";
import { test } from "node:test";
import { readConfig } from "../src/config";

test("defaults: loopback host, no parent, no extra origins, control off, bash in the terminal", () => {
  assert.deepEqual(readConfig({ KORVEL_PORT: "8123", KORVEL_DATA_DIR: "/tmp/k" }), {
    ok: true,
    value: {
      port: 8123,
      host: "127.0.0.1",
      dataDir: "/tmp/k",
      parentPid: null,
      extraOrigins: [],
      controlEnabled: false,
      terminalShell: ["/bin/bash"],
    },
  });
});

test("every variable read", () => {
  const config = readConfig({
    KORVEL_PORT: "65535",
    KORVEL_HOST: "::1",
    KORVEL_PARENT_PID: "4242",
    KORVEL_STANDIN_ORIGINS: " http://127.0.0.1:4000 ,,http://localhost:4173",
    KORVEL_STANDIN_CONTROL: "1",
    KORVEL_DEV_ORIGINS: "1",
  });
  assert.ok(config.ok);
  assert.equal(config.value.host, "::1");
  assert.equal(config.value.parentPid, 4242);
  assert.deepEqual(config.value.extraOrigins, ["http://localhost:5173", "http://127.0.0.1:5173", "http://127.0.0.1:4000", "http://localhost:4173"]);
  assert.equal(config.value.controlEnabled, true);
});

const terminalShells: ReadonlyArray<readonly [Record<string, string>, string[]]> = [
  [{ SHELL: "/usr/bin/zsh" }, ["/usr/bin/zsh"]],
  [{ SHELL: "/usr/bin/zsh", KORVEL_TERMINAL_SHELL: "bash --norc --noprofile -i" }, ["bash", "--norc", "--noprofile", "-i"]],
  [{ KORVEL_TERMINAL_SHELL: "  /bin/sh \t -i " }, ["/bin/sh", "-i"]],
  [{ SHELL: "/usr/bin/zsh", KORVEL_TERMINAL_SHELL: " " }, ["/usr/bin/zsh"]],
  [{ SHELL: "" }, ["/bin/bash"]],
];

for (const [env, command] of terminalShells) {
  test(`the terminal starts ${JSON.stringify(command)} with ${JSON.stringify(env)}`, () => {
    const config = readConfig({ KORVEL_PORT: "80", ...env });
    assert.ok(config.ok);
    assert.deepEqual(config.value.terminalShell, command);
  });
}

const refused: ReadonlyArray<readonly [Record<string, string>, string]> = [
  [{}, "KORVEL_PORT is not set"],
  [{ KORVEL_PORT: "" }, "KORVEL_PORT is not set"],
  [{ KORVEL_PORT: "0" }, "KORVEL_PORT is not a port number: 0"],
  [{ KORVEL_PORT: "65536" }, "KORVEL_PORT is not a port number: 65536"],
  [{ KORVEL_PORT: "+80" }, "KORVEL_PORT is not a port number: +80"],
  [{ KORVEL_PORT: "80 " }, "KORVEL_PORT is not a port number: 80 "],
  [{ KORVEL_PORT: "80", KORVEL_PARENT_PID: "-1" }, "KORVEL_PARENT_PID is not a process id: -1"],
  [{ KORVEL_PORT: "80", KORVEL_PARENT_PID: "0" }, "KORVEL_PARENT_PID is not a process id: 0"],
];

test("the development server's origins only with KORVEL_DEV_ORIGINS=1", () => {
  for (const [value, origins] of [[undefined, []], ["", []], ["0", []], ["yes", []], ["1", ["http://localhost:5173", "http://127.0.0.1:5173"]]] as const) {
    const config = readConfig({ KORVEL_PORT: "80", ...(value === undefined ? {} : { KORVEL_DEV_ORIGINS: value }) });
    assert.ok(config.ok);
    assert.deepEqual(config.value.extraOrigins, origins, String(value));
  }
});

for (const [env, error] of refused) {
  test(`refused: ${JSON.stringify(env)}`, () => {
    assert.deepEqual(readConfig(env), { ok: false, error });
  });
}
