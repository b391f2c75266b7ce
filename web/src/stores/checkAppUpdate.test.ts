import { afterEach, describe, expect, it, vi } from "vitest";

const loaded = vi.fn();
const checkForUpdate = vi.fn();
vi.mock("../shell/updater", () => {
  loaded();
  return { checkForUpdate, downloadAndInstall: vi.fn(async () => undefined) };
});

const { checkAppUpdate } = await import("./checkAppUpdate");

afterEach(() => vi.unstubAllGlobals());

describe("checkAppUpdate", () => {
  it("answers null outside the shell without loading the updater", async () => {
    vi.stubGlobal("window", {});
    expect(await checkAppUpdate()).toBeNull();
    expect(loaded).not.toHaveBeenCalled();
  });

  it("inside the shell checks with a 20 s limit and passes failures on", async () => {
    vi.stubGlobal("window", { __KORVEL__: {} });
    checkForUpdate.mockResolvedValueOnce(null);
    expect(await checkAppUpdate()).toBeNull();
    expect(checkForUpdate).toHaveBeenCalledWith(20000);
    checkForUpdate.mockResolvedValueOnce({ rid: 7, currentVersion: "0.2.59", version: "0.3.0", date: null, body: "notes", rawJson: {} });
    expect(await checkAppUpdate()).toMatchObject({ version: "0.3.0", currentVersion: "0.2.59", body: "notes" });
    checkForUpdate.mockRejectedValueOnce(new Error("timeout"));
    await expect(checkAppUpdate()).rejects.toThrow("timeout");
    expect(loaded).toHaveBeenCalledTimes(1);
  });
});
