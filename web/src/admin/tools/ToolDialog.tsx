import { Dialog, DialogContent, DialogHeader } from "../../shared/Dialog";
import type { Tool } from "./toolModel";

/** The parameters of one tool. */
export function ToolDialog({ tool, onClose }: { tool: Tool | null; onClose: () => void }) {
  return (
    <Dialog open={tool !== null} onOpenChange={(open) => !open && onClose()}>
      {tool && (
        <DialogContent className="max-w-xl">
          <DialogHeader title={<span className="font-mono">{tool.name}</span>} description={tool.description} />
          <div className="overflow-y-auto px-5 py-4">
            <h3 className="mb-2 text-[13px] font-semibold text-ink">参数 ({tool.parameters.length})</h3>
            {tool.parameters.length === 0 ? (
              <p className="text-[13px] text-ink-3">该工具无参数。</p>
            ) : (
              <ul className="flex flex-col gap-3">
                {tool.parameters.map((parameter) => (
                  <li key={parameter.name} data-parameter={parameter.name}>
                    <div className="flex items-center gap-2">
                      <span className="font-mono text-[13px] text-ink">{parameter.name}</span>
                      {parameter.type && <span className="rounded bg-bg-sunk px-1.5 text-[11px] text-ink-3">{parameter.type}</span>}
                      {parameter.required && <span className="rounded bg-red-50 px-1.5 text-[11px] text-red-600">必填</span>}
                    </div>
                    {parameter.description && <p className="mt-0.5 text-[12px] text-ink-3">{parameter.description}</p>}
                  </li>
                ))}
              </ul>
            )}
          </div>
        </DialogContent>
      )}
    </Dialog>
  );
}
