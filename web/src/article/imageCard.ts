// The saved record of one image card, read from the store's loosely typed cards.

import type { ArticleCard } from "../stores/articleStore";
import { DEFAULT_IMAGE_SIZE } from "./imageSizes";

export interface ImageCard {
  editedPrompt?: string;
  size?: string;
  url?: string;
  path?: string;
  deleted: boolean;
}

const text = (value: unknown): string | undefined => (typeof value === "string" ? value : undefined);

export function readImageCard(card: ArticleCard | undefined): ImageCard {
  return {
    editedPrompt: text(card?.editedPrompt),
    size: text(card?.size),
    url: text(card?.url),
    path: text(card?.path),
    deleted: card?.deleted === true,
  };
}

/** The prompt a card generates with: the edited one, else the marker's. */
export const workingPrompt = (card: ImageCard, markerPrompt: string): string => card.editedPrompt ?? markerPrompt;

export const imageSizeOf = (card: ImageCard): string => card.size ?? DEFAULT_IMAGE_SIZE;

/** Whether the card shows a generated picture. */
export const hasImage = (card: ImageCard): boolean => !card.deleted && card.url !== undefined && card.url !== "";
