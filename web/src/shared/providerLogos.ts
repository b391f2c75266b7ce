import claude from "./provider-logos/claude.svg";
import codex from "./provider-logos/codex.svg";
import deepseek from "./provider-logos/deepseek.svg";
import doubao from "./provider-logos/doubao.svg";
import glm from "./provider-logos/glm.svg";
import grok from "./provider-logos/grok.svg";
import kimi from "./provider-logos/kimi.svg";
import mimo from "./provider-logos/mimo.svg";
import openrouter from "./provider-logos/openrouter.svg";
import qwen from "./provider-logos/qwen.svg";
import volcengine from "./provider-logos/volcengine.svg";
import type { ProviderBrand } from "./providerBrand";

/** Our own simple marks for the known brands. */
export const providerLogos: Record<ProviderBrand, string> = {
  deepseek,
  openrouter,
  glm,
  qwen,
  kimi,
  mimo,
  claude,
  codex,
  grok,
  volcengine,
  doubao,
};
