// Preview records kept in memory until the next reset, each under a token made from its
// content: the same infographic opened again gets the same token, and so the same window.

import { createHash } from "node:crypto";
import type { Reset } from "../reset";

export interface PreviewData {
  syntax: string;
  theme: "light" | "dark";
  title: string;
}

export class PreviewTable {
  private previews = new Map<string, PreviewData>();

  readonly reset: Reset = () => this.previews.clear();

  /** Stores the record; the token is URL-safe and 22 characters long. */
  add(record: PreviewData): string {
    const token = createHash("sha256").update(JSON.stringify(record)).digest("base64url").slice(0, 22);
    this.previews.set(token, record);
    return token;
  }

  get(token: string): PreviewData | undefined {
    return this.previews.get(token);
  }
}

/** The record of a request body, or null when its syntax is missing or blank. */
export function readPreview(body: unknown): PreviewData | null {
  if (typeof body !== "object" || body === null) return null;
  const { syntax, theme, title } = body as Record<string, unknown>;
  if (typeof syntax !== "string" || syntax.trim() === "") return null;
  return {
    syntax,
    theme: theme === "dark" ? "dark" : "light",
    title: typeof title === "string" && title.trim() !== "" ? title : "Infographic",
  };
}
