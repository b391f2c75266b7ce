// The model of one image card: the saved record from the store, and what belongs to
// the card alone (its chosen model, the running generation, the error, the editor).

import { useEffect, useState } from "react";
import { apiClient } from "../api";
import { isRecord } from "../api/json";
import { articleStore, useArticleStore } from "../stores/articleStore";
import { promptKey } from "../stores/promptKey";
import { imageSizeOf, readImageCard, workingPrompt } from "./imageCard";

const GENERATION_FAILED = "生图失败";

function messageOf(error: unknown): string {
  return error instanceof Error && error.message !== "" ? error.message : GENERATION_FAILED;
}

function generatedImage(answer: unknown): { url: string; path: string } | null {
  if (!isRecord(answer) || typeof answer.url !== "string" || typeof answer.path !== "string") return null;
  return { url: answer.url, path: answer.path };
}

export function useImageCard(markerPrompt: string) {
  const key = promptKey(markerPrompt);
  const stored = useArticleStore((s) => s.cards[key]);
  const models = useArticleStore((s) => s.imageModels);
  const card = readImageCard(stored);
  const [model, setModel] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const [editorOpen, setEditorOpen] = useState(false);

  useEffect(() => {
    if (model === "" && models.length > 0) setModel(models[0] as string);
  }, [model, models]);

  const prompt = workingPrompt(card, markerPrompt);

  /** Generates with the working prompt; true when a new picture arrived. */
  async function generate(): Promise<boolean> {
    if (model === "" || busy) return false;
    setBusy(true);
    setError("");
    const oldPath = card.path;
    try {
      const image = generatedImage(await apiClient.wechat.generateImage(prompt, model, imageSizeOf(card)));
      if (!image) throw new Error(GENERATION_FAILED);
      articleStore.setCard(key, { url: image.url, path: image.path, deleted: false });
      articleStore.flushState();
      if (oldPath !== undefined && oldPath !== "" && oldPath !== image.path) void apiClient.wechat.deleteImage(oldPath);
      return true;
    } catch (failure) {
      setError(messageOf(failure));
      return false;
    } finally {
      setBusy(false);
    }
  }

  function remove(): void {
    articleStore.setCard(key, { deleted: true });
    articleStore.flushState();
    if (card.path !== undefined && card.path !== "") void apiClient.wechat.deleteImage(card.path);
  }

  return {
    card,
    prompt,
    size: imageSizeOf(card),
    models,
    model,
    busy,
    error,
    editorOpen,
    setModel,
    setEditorOpen,
    setPrompt: (text: string) => articleStore.setCard(key, { editedPrompt: text }),
    setSize: (size: string) => articleStore.setCard(key, { size }),
    generate,
    remove,
  };
}

export type ImageCardModel = ReturnType<typeof useImageCard>;
