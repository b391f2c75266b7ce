// The parsing plugins of formatted answers: GFM, TeX formulas, file-route images; raw HTML
// sanitised, code highlighted.

import type { ComponentProps } from "react";
import rehypeKatex from "rehype-katex";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import { defaultRehypePlugins, type Streamdown } from "streamdown";
import { LONG_CODE_LINES } from "./codeChunks";
import { remarkFileImages } from "./fileImages";
import { sharedHighlight } from "./sharedHighlight";

type StreamdownProps = ComponentProps<typeof Streamdown>;

export const REMARK_PLUGINS: NonNullable<StreamdownProps["remarkPlugins"]> = [remarkGfm, remarkMath, remarkFileImages];
export const REHYPE_PLUGINS = [
  defaultRehypePlugins.raw,
  defaultRehypePlugins.sanitize,
  rehypeKatex,
  sharedHighlight({ detect: false, plainAboveLines: LONG_CODE_LINES }),
] as NonNullable<StreamdownProps["rehypePlugins"]>;
