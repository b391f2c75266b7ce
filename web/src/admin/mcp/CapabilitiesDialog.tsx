import type { ReactNode } from "react";
import { Dialog, DialogContent, DialogHeader } from "../../shared/Dialog";
import { isRecord, numberOf, textOf, textsOf } from "../recordFields";
import { capabilitiesText, type McpServer } from "./mcpModel";

const listOf = (value: unknown) => (Array.isArray(value) ? value.filter(isRecord) : []);
const joined = (...parts: unknown[]) => parts.map(textOf).filter(Boolean).join(" · ");

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="mt-4">
      <h3 className="mb-1.5 text-[12px] font-semibold text-ink-3">{title}</h3>
      <ul className="flex flex-col gap-1.5">{children}</ul>
    </section>
  );
}

function Entry({ head, text, extra }: { head: string; text: string; extra?: ReactNode }) {
  return (
    <li className="text-[12px]">
      <span className="font-mono text-ink">{head}</span>
      {extra}
      {text && <div className="text-ink-3">{text}</div>}
    </li>
  );
}

/** What a server offers: tools, resources, templates, prompts and its latest messages. */
export function CapabilitiesDialog({ server, onClose }: { server: McpServer | null; onClose: () => void }) {
  if (!server) return null;
  const tools = listOf(server.tools);
  const resources = listOf(server.resources);
  const templates = listOf(server.resource_templates);
  const prompts = listOf(server.prompts);
  const events = textsOf(server.runtime_events).slice(-3);
  const preview = textOf(server.instructions_preview);
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-mcp-capabilities className="max-w-2xl">
        <DialogHeader title={`${server.name} · ${numberOf(server.tool_count) ?? tools.length} 个工具`} description={capabilitiesText(server)} />
        <div className="max-h-[55vh] overflow-y-auto px-5 py-4">
          {(numberOf(server.instructions_length) ?? 0) > 0 && preview && (
            <p title={preview} className="mb-3 line-clamp-3 text-[11px] text-ink-4">
              外部内容，默认不进提示词（需 mcp_access action=get_instructions 显式取用）：{preview}
            </p>
          )}
          {tools.length === 0 ? (
            <p className="text-[12px] text-ink-4">无工具</p>
          ) : (
            <ul className="flex flex-col gap-2">
              {tools.map((tool) => {
                const readOnly = isRecord(tool.annotations) && tool.annotations.readOnlyHint === true;
                return (
                  <li key={textOf(tool.name)} data-mcp-tool={textOf(tool.name)} className="text-[12px]">
                    <span className="font-mono text-ink">{textOf(tool.name)}</span>
                    <span className={readOnly ? "ml-2 rounded bg-green-50 px-1.5 text-[11px] text-green-700" : "ml-2 rounded bg-amber-50 px-1.5 text-[11px] text-[#d97706]"}>
                      {readOnly ? "只读" : "需确认"}
                    </span>
                    <div className="line-clamp-3 text-ink-3">{textOf(tool.description)}</div>
                  </li>
                );
              })}
            </ul>
          )}
          {resources.length > 0 && (
            <Section title={`资源 ${resources.length}`}>
              {resources.map((resource) => (
                <Entry key={textOf(resource.uri)} head={textOf(resource.uri)} text={joined(textOf(resource.title) || textOf(resource.name), resource.description)} />
              ))}
            </Section>
          )}
          {templates.length > 0 && (
            <Section title={`资源模板 ${templates.length}`}>
              {templates.map((template) => (
                <Entry key={textOf(template.uri_template)} head={textOf(template.uri_template)} text={joined(textOf(template.title) || textOf(template.name), template.description)} />
              ))}
            </Section>
          )}
          {prompts.length > 0 && (
            <Section title={`提示词 ${prompts.length}`}>
              {prompts.map((prompt) => {
                const args = Array.isArray(prompt.arguments) ? prompt.arguments.length : 0;
                return (
                  <Entry
                    key={textOf(prompt.name)}
                    head={textOf(prompt.name)}
                    extra={args > 0 && <span className="ml-2 text-[11px] text-ink-4">{args} 个参数</span>}
                    text={joined(prompt.title, prompt.description)}
                  />
                );
              })}
            </Section>
          )}
          {events.length > 0 && (
            <Section title="运行态消息（最近 3 条）">
              {events.map((event, place) => (
                <li key={place} title={event} className="truncate font-mono text-[11px] text-ink-3">
                  {event}
                </li>
              ))}
            </Section>
          )}
        </div>
      </DialogContent>
    </Dialog>
  );
}
