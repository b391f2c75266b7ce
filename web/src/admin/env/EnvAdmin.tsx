import { RefreshCw } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { apiClient } from "../../api";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { AdminPageHeader } from "../AdminPageHeader";
import { ErrorBanner } from "../ErrorBanner";
import { errorMessage } from "../errorText";
import { EnvTile } from "./EnvTile";
import { envItems, RUNTIME_NAMES, TOOL_NAMES, type EnvItem } from "./envModel";

interface EnvData {
  runtimes: EnvItem[];
  tools: EnvItem[];
}

function TileGrid({ items }: { items: EnvItem[] }) {
  return (
    <div className="grid grid-cols-1 gap-2 sm:grid-cols-2">
      {items.map((item) => (
        <EnvTile key={item.name} item={item} />
      ))}
    </div>
  );
}

function EnvCard({ title, names, items, pending }: { title: string; names: readonly string[]; items: EnvItem[] | null; pending: boolean }) {
  const installed = items?.filter((item) => item.version !== null) ?? [];
  const missing = items?.filter((item) => item.version === null) ?? [];
  return (
    <section className="rounded-lg border border-border bg-bg-elev p-4">
      <h2 className="mb-3 text-[14px] font-semibold text-ink">{title}</h2>
      {pending && (
        <div className="grid grid-cols-1 gap-2 sm:grid-cols-2">
          {names.map((name) => (
            <div key={name} data-placeholder-tile className="h-9 animate-pulse rounded-md bg-bg-sunk" />
          ))}
        </div>
      )}
      {installed.length > 0 && (
        <div className="mb-3">
          <h3 className="mb-2 text-[12px] font-medium text-green-600">已安装 ({installed.length})</h3>
          <TileGrid items={installed} />
        </div>
      )}
      {missing.length > 0 && (
        <div>
          <h3 className="mb-2 text-[12px] font-medium text-ink-3">未安装 ({missing.length})</h3>
          <TileGrid items={missing} />
        </div>
      )}
    </section>
  );
}

/** "Environment": the runtimes and tools the server found, with the install commands of missing ones. */
export default function EnvAdmin() {
  const [data, setData] = useState<EnvData | null>(null);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState("");

  const load = useCallback(async (refresh: boolean) => {
    setError("");
    setLoading(true);
    try {
      const answer = (await apiClient.getEnvInfo(refresh)) as { runtimes?: unknown; tools?: unknown } | null;
      setData({ runtimes: envItems(answer?.runtimes, RUNTIME_NAMES), tools: envItems(answer?.tools, TOOL_NAMES) });
    } catch (failure) {
      setError(`获取环境信息失败：${errorMessage(failure)}`);
    } finally {
      setLoading(false);
    }
  }, []);

  useEffect(() => {
    void load(false);
  }, [load]);

  return (
    <div>
      <AdminPageHeader
        title="Environment"
        description="检测本机已安装的语言运行时与工具链环境"
        actions={
          <Button size="sm" disabled={loading} onClick={() => void load(true)}>
            <RefreshCw aria-hidden size={13} className={cn(loading && "animate-spin")} />
            {loading ? "检测中..." : "重新检测"}
          </Button>
        }
      />
      <div className="flex flex-col gap-4 px-7 py-5">
        <ErrorBanner message={error} />
        <div className="grid grid-cols-1 gap-4 lg:grid-cols-2">
          <EnvCard title="开发运行时 (Runtimes)" names={RUNTIME_NAMES} items={data?.runtimes ?? null} pending={!data && loading} />
          <EnvCard title="系统工具链 (Tools)" names={TOOL_NAMES} items={data?.tools ?? null} pending={!data && loading} />
        </div>
      </div>
    </div>
  );
}
