import { Select } from "../shared/Select";
import { RATING_LABELS, RATINGS, type Rating } from "./labels";
import { PriorityFlag } from "./StatusMarks";

const OPTIONS = RATINGS.map((rating) => ({ value: rating, label: RATING_LABELS[rating], icon: <PriorityFlag rating={rating} /> }));

/** The four priorities with their flags. */
export function RatingChooser({ value, onChange, disabled }: { value: Rating; onChange: (rating: Rating) => void; disabled?: boolean }) {
  return <Select aria-label="优先级" value={value} options={OPTIONS} onValueChange={(v) => onChange(v as Rating)} disabled={disabled} />;
}
