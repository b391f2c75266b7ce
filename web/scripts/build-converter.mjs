// Compiles the document converter (../converter) to WebAssembly with clang's wasm32-wasi target
// and Debian's WASI C library and libc++. The module lands in src/chat/composer/generated/, from
// where the bundler places it among the built assets. Skipped when it is newer than every source.
import { execFileSync } from "node:child_process";
import { mkdirSync, readdirSync, statSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const converter = join(web, "..", "converter");
const output = join(web, "src", "chat", "composer", "generated", "pagemill.wasm");

const files = (folder) => readdirSync(folder).flatMap((name) => {
  const path = join(folder, name);
  return statSync(path).isDirectory() ? files(path) : [path];
});
const sources = files(converter).filter((path) => /\.(cpp|h)$/.test(path));
const newest = Math.max(...sources.map((path) => statSync(path).mtimeMs), statSync(fileURLToPath(import.meta.url)).mtimeMs);
let built = 0;
try {
  built = statSync(output).mtimeMs;
} catch {
  built = 0;
}
if (built < newest) {
  mkdirSync(dirname(output), { recursive: true });
  execFileSync("clang++-14", [
    "--target=wasm32-wasi", "--sysroot=/usr", "-std=c++20", "-O2", "-fno-exceptions", "-Wall", "-Wextra",
    "-mexec-model=reactor", "-Wl,--strip-all", "-Wl,-z,stack-size=1048576", "-Wl,--max-memory=1073741824",
    "-I", join(converter, "include"), "-I", join(converter, "src"),
    ...sources.filter((path) => path.endsWith(".cpp")),
    "-o", output,
  ], { stdio: "inherit" });
}
