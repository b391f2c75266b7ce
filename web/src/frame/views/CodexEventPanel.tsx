import { ViewPlaceholder } from "./ViewPlaceholder";

export default function CodexEventPanel() {
  return <ViewPlaceholder title="Work" />;
}
