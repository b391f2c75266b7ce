import { Check, Copy } from "lucide-react";
import { Children, createContext, memo, useCallback, useContext, useLayoutEffect, useMemo, useRef, type ComponentProps, type ReactNode } from "react";
import ReactMarkdown, { type Components as RowComponents } from "react-markdown";
import { defaultComponents, tableDataToTSV, type Components, type TableData } from "streamdown";
import { useCopied } from "../useCopied";
import { useNearViewport } from "../useNearViewport";
import { RenderWhole } from "./renderWhole";
import { REHYPE_PLUGINS, REMARK_PLUGINS } from "./markdownPlugins";
import { bodyRows, chunksOf, LONG_TABLE_ROWS, ROW_CHUNK, tableDataOf, tableDataOfSource, type TableNode, type TableSource } from "./tableChunks";

type Props<T extends keyof JSX.IntrinsicElements> = ComponentProps<T> & { node?: TableNode };

const DefaultTable = defaultComponents.table as (props: Props<"table">) => ReactNode;
const DefaultBody = defaultComponents.tbody as (props: Props<"tbody">) => ReactNode;
const BODY_CLASS = "divide-y divide-border";
/** A row's height before it was shown once: one line of the table's text with its padding. */
const ROW_ESTIMATE_PX = 37;

const isLong = (node: TableNode | undefined) => bodyRows(node).length > LONG_TABLE_ROWS;

/** Rows of a long table: laid out near the shown part of the page, a blank of their height elsewhere. */
const RowChunk = memo(function RowChunk({ rows, count, columns }: { rows: () => ReactNode; count: number; columns: number }) {
  const ref = useRef<HTMLTableSectionElement>(null);
  const whole = useContext(RenderWhole);
  const near = useNearViewport(ref) || whole;
  const height = useRef(count * ROW_ESTIMATE_PX);
  useLayoutEffect(() => {
    if (near && ref.current) height.current = ref.current.getBoundingClientRect().height;
  });
  return (
    <tbody ref={ref} className={BODY_CLASS} data-streamdown="table-body" data-table-chunk={near ? "shown" : "blank"}>
      {near ? (
        rows()
      ) : (
        <tr aria-hidden>
          <td colSpan={columns} style={{ height: height.current, padding: 0 }} />
        </tr>
      )}
    </tbody>
  );
});

/** A table body: in chunks of rows when it is long and the answer need not be whole. */
export function MarkdownTableBody(props: Props<"tbody">) {
  const whole = useContext(RenderWhole);
  if (whole || !isLong(props.node)) return <DefaultBody {...props} />;
  const columns = Math.max(1, ...bodyRows(props.node).map((row) => (row.children ?? []).filter((cell) => cell.tagName === "td").length));
  return chunksOf(Children.toArray(props.children), ROW_CHUNK).map((rows, index) => (
    <RowChunk key={index} rows={() => rows} count={rows.length} columns={columns} />
  ));
}

function CopyTable({ data }: { data: () => TableData }) {
  const [copied, copy] = useCopied(1_600);
  return (
    <button
      type="button"
      className="inline-flex items-center gap-1 self-end rounded-xs px-1.5 py-0.5 text-[11px] text-ink-4 hover:bg-bg-hover hover:text-ink-2"
      onClick={() => copy(tableDataToTSV(data()))}
    >
      {copied ? <Check size={12} /> : <Copy size={12} />}
      {copied ? "已复制表格" : "复制表格"}
    </button>
  );
}

/**
 * The rows of a long table of an answer read whole, as their Markdown source: the renderer then
 * reads the table's head alone, and each chunk of rows is parsed once it comes near the view.
 */
export const SourceRows = createContext<{ source: TableSource; components: Components } | null>(null);

// A chunk's rows parsed on their own under the table's head: only its body rows are drawn.
const Passed = ({ children }: { children?: ReactNode }) => <>{children}</>;
const rowComponents = (components: Components): RowComponents => ({
  ...(components as RowComponents),
  table: Passed,
  thead: () => null,
  tbody: Passed,
  tr: defaultComponents.tr as RowComponents["tr"],
  td: defaultComponents.td as RowComponents["td"],
});

function SourceRowChunk({ head, rows, columns, components }: { head: string; rows: string[]; columns: number; components: RowComponents }) {
  const render = useCallback(
    () => (
      <ReactMarkdown remarkPlugins={REMARK_PLUGINS} rehypePlugins={REHYPE_PLUGINS} components={components}>
        {`${head}\n${rows.join("\n")}\n`}
      </ReactMarkdown>
    ),
    [head, rows, components],
  );
  return <RowChunk rows={render} count={rows.length} columns={columns} />;
}

/** A table; a long one gets a button that copies all of its rows, which are not all in the page. */
export function MarkdownTable(props: Props<"table">) {
  const sourceRows = useContext(SourceRows);
  const chunked = useMemo(
    () => sourceRows && { components: rowComponents(sourceRows.components), chunks: chunksOf(sourceRows.source.rows, ROW_CHUNK) },
    [sourceRows],
  );
  if (sourceRows && chunked) {
    const { source } = sourceRows;
    const columns = Math.max(1, tableDataOf(props.node).headers.length);
    return (
      <div className="flex flex-col" data-long-table="">
        <CopyTable data={() => tableDataOfSource(source)} />
        <DefaultTable {...props}>
          {props.children}
          {chunked.chunks.map((rows, index) => (
            <SourceRowChunk key={index} head={source.head} rows={rows} columns={columns} components={chunked.components} />
          ))}
        </DefaultTable>
      </div>
    );
  }
  if (!isLong(props.node)) return <DefaultTable {...props} />;
  return (
    <div className="flex flex-col" data-long-table="">
      <CopyTable data={() => tableDataOf(props.node)} />
      <DefaultTable {...props} />
    </div>
  );
}
