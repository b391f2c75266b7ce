// The machine scan and the built-in tools: what the server found and what the agent can call.

import { sendJson } from "../http/json";
import type { Router } from "../http/router";

const found = (version: string) => ({ version, install_command: null });
const missing = (install_command: string | null) => ({ version: null, install_command });

const ENV = {
  runtimes: {
    python: found("3.11.2"),
    node: found("v20.19.0"),
    go: missing("sudo apt-get install -y golang"),
    java: missing(null),
    ruby: found("3.1.2"),
  },
  tools: {
    git: found("2.39.5"),
    docker: missing("curl -fsSL https://get.docker.example | sh"),
    curl: found("7.88.1"),
    npm: found("Installed"),
    pip: found("23.0.1"),
    make: found("4.3"),
    wget: missing("sudo apt-get install -y wget"),
  },
};

const fn = (name: string, description: string, properties: Record<string, { type: string; description: string }>, required: string[] = []) => ({
  type: "function",
  function: { name, description, parameters: { type: "object", properties, required } },
});

const TOOLS = [
  fn("read_file", "Read a text file from the workspace", {
    path: { type: "string", description: "Path relative to the workspace" },
    offset: { type: "integer", description: "First line to read" },
    limit: { type: "integer", description: "How many lines to read" },
  }, ["path"]),
  fn("write_file", "Write text to a path, creating folders as needed", {
    path: { type: "string", description: "Where to write" },
    content: { type: "string", description: "The whole new content" },
  }, ["path", "content"]),
  fn("run_shell", "Run a shell command in the workspace and return its output", {
    command: { type: "string", description: "The command line" },
    timeout: { type: "number", description: "Seconds before the command is stopped" },
  }, ["command"]),
  fn("web_search", "Search the web and return the top results", {
    query: { type: "string", description: "What to look for" },
  }, ["query"]),
  fn("current_time", "The current date and time of the machine", {}),
  { type: "function", function: { name: "list_sops", description: "List the standard operating procedures", parameters: { type: "object" } } },
];

export function addEnvToolRoutes(router: Router): void {
  router.add("GET", "/api/env", ({ res }) => sendJson(res, 200, ENV));
  router.add("GET", "/api/tools", ({ res }) => sendJson(res, 200, TOOLS));
}
