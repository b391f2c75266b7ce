import { ViewPlaceholder } from "./ViewPlaceholder";

export default function WechatViewer() {
  return <ViewPlaceholder title="公众号写作" />;
}
