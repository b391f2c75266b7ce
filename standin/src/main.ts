import { createServer } from "node:http";
import { createApp } from "./app";
import { readConfig } from "./config";
import { watchParent } from "./parent-watch";

const config = readConfig(process.env);
if (!config.ok) {
  process.stderr.write(`korvel-server: ${config.error}\n`);
  process.exit(2);
}
const { host, port, dataDir, parentPid } = config.value;

const app = createApp(config.value);
const server = createServer(app.request);
server.on("upgrade", app.upgrade);

server.on("error", (error) => {
  process.stderr.write(`korvel-server: cannot listen on ${host}:${port}: ${error.message}\n`);
  process.exit(1);
});

server.listen(port, host, () => {
  process.stdout.write(`korvel-server (stand-in) on http://${host}:${port}, data folder "${dataDir}"\n`);
  process.stdout.write("READY\n");
  if (parentPid !== null) watchParent(parentPid, () => process.exit(0));
});
