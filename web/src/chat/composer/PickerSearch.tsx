import { SearchHeader } from "../../shared/SearchHeader";

export interface PickerSearchProps {
  label: string;
  query: string;
  onQuery: (query: string) => void;
  /** Escape in the field closes the picker. */
  onClose: () => void;
}

/** The search field at the top of a composer picker, focused when the picker opens. */
export function PickerSearch({ label, query, onQuery, onClose }: PickerSearchProps) {
  return (
    <SearchHeader
      className="px-3 py-2"
      label={label}
      autoFocus
      value={query}
      onChange={(event) => onQuery(event.target.value)}
      onKeyDown={(event) => event.key === "Escape" && onClose()}
    />
  );
}
