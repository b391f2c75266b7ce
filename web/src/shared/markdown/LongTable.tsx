import { Check, Copy } from "lucide-react";
import { Children, memo, useContext, useLayoutEffect, useRef, type ComponentProps, type ReactNode } from "react";
import { defaultComponents, tableDataToTSV } from "streamdown";
import { useCopied } from "../useCopied";
import { useNearViewport } from "../useNearViewport";
import { RenderWhole } from "./renderWhole";
import { bodyRows, chunksOf, LONG_TABLE_ROWS, ROW_CHUNK, tableDataOf, type TableNode } from "./tableChunks";

type Props<T extends keyof JSX.IntrinsicElements> = ComponentProps<T> & { node?: TableNode };

const DefaultTable = defaultComponents.table as (props: Props<"table">) => ReactNode;
const DefaultBody = defaultComponents.tbody as (props: Props<"tbody">) => ReactNode;
const BODY_CLASS = "divide-y divide-border";
/** A row's height before it was shown once: one line of the table's text with its padding. */
const ROW_ESTIMATE_PX = 37;

const isLong = (node: TableNode | undefined) => bodyRows(node).length > LONG_TABLE_ROWS;

/** Rows of a long table: laid out near the shown part of the page, a blank of their height elsewhere. */
const RowChunk = memo(function RowChunk({ rows, columns }: { rows: ReactNode[]; columns: number }) {
  const ref = useRef<HTMLTableSectionElement>(null);
  const near = useNearViewport(ref);
  const height = useRef(rows.length * ROW_ESTIMATE_PX);
  useLayoutEffect(() => {
    if (near && ref.current) height.current = ref.current.getBoundingClientRect().height;
  });
  return (
    <tbody ref={ref} className={BODY_CLASS} data-streamdown="table-body" data-table-chunk={near ? "shown" : "blank"}>
      {near ? (
        rows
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
  return chunksOf(Children.toArray(props.children), ROW_CHUNK).map((rows, index) => <RowChunk key={index} rows={rows} columns={columns} />);
}

function CopyTable({ node }: { node: TableNode | undefined }) {
  const [copied, copy] = useCopied(1_600);
  return (
    <button
      type="button"
      className="inline-flex items-center gap-1 self-end rounded-xs px-1.5 py-0.5 text-[11px] text-ink-4 hover:bg-bg-hover hover:text-ink-2"
      onClick={() => copy(tableDataToTSV(tableDataOf(node)))}
    >
      {copied ? <Check size={12} /> : <Copy size={12} />}
      {copied ? "已复制表格" : "复制表格"}
    </button>
  );
}

/** A table; a long one gets a button that copies all of its rows, which are not all in the page. */
export function MarkdownTable(props: Props<"table">) {
  if (!isLong(props.node)) return <DefaultTable {...props} />;
  return (
    <div className="flex flex-col" data-long-table="">
      <CopyTable node={props.node} />
      <DefaultTable {...props} />
    </div>
  );
}
