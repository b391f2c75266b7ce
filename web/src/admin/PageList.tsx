import { ListStates, type ListStatesProps } from "../shared/ListStates";
import { ErrorBanner } from "./ErrorBanner";
import { Loader } from "./Loader";

export type PageListProps<T> = Omit<ListStatesProps<T>, "loading" | "failed"> & {
  /** The loading indicator's label; "加载中" unless given. */
  label?: string;
};

/** An administration page's list: the loading indicator until the first answer, the error banner after a failed one. */
export function PageList<T>({ label, ...list }: PageListProps<T>) {
  return <ListStates {...list} loading={<Loader label={label} />} failed={<ErrorBanner message={list.error ?? ""} />} />;
}
