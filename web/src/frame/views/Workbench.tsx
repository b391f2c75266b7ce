import { ViewPlaceholder } from "./ViewPlaceholder";

export default function Workbench() {
  return <ViewPlaceholder title="文件" />;
}
